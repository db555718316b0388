"""Sounds of one jump: the push-off, the in-run, the take-off, the wind in flight, the landing,
skiing out and braking. The game plays each once and stops the long ones when their phase ends,
so those run longer than the phase usually lasts and fade out at the end."""
import synth as s


def thump(rnd, freq, seconds, half):
    body = s.multiply(s.tone(freq, seconds, ((1, 1.0), (2.01, 0.25))), s.decay(seconds, half))
    click = s.multiply(s.biquad(s.noise(0.01, rnd), "band", 2500, 1.0), s.decay(0.01, 0.003))
    return s.mix(body, click, 0, 0.5)


def start(rnd):
    out = thump(rnd, 120, 0.25, 0.04)
    scrape = s.biquad(s.noise(0.7, rnd), "band", lambda i: 2600 - i * 0.06, 1.4)
    s.mix(out, s.envelope(scrape, [(0, 0), (0.08, 0.8), (0.7, 0)]), 0.06, 0.8)
    return s.fade(out, 0.002, 0.1)


def inrun(rnd):
    seconds = 8.0
    n = s.length(seconds)
    hiss = s.biquad(s.brown(seconds, rnd, 0.97), "low", lambda i: 350 + 2400 * (i / n) ** 1.5)
    hiss = s.biquad(hiss, "high", 90)
    hiss = s.multiply(hiss, s.smooth_random(seconds, 3, rnd, 0.8, 1.0))
    return s.envelope(hiss, [(0, 0.0), (0.3, 0.35), (5.5, 1.0), (seconds - 1.2, 1.0),
                             (seconds, 0.0)])


def takeoff(rnd):
    seconds = 0.9
    n = s.length(seconds)
    whoosh = s.biquad(s.noise(seconds, rnd), "band",
                      lambda i: 500 + 2600 * min(1, i / (0.35 * n)) - 1200 * max(0, i / n - 0.4),
                      0.9)
    out = s.envelope(whoosh, [(0, 0), (0.3, 1.0), (seconds, 0)])
    s.mix(out, thump(rnd, 80, 0.2, 0.05), 0, 0.6)
    return out


def flying(rnd):
    seconds = 12.0
    n = s.length(seconds)
    drift = s.smooth_random(seconds, 0.8, rnd, 0.0, 1.0)
    wind = s.biquad(s.pink(seconds, rnd), "band", lambda i: 600 + 700 * drift[min(i, n - 1)], 0.9)
    whistle = s.biquad(s.noise(seconds, rnd), "band", lambda i: 2200 + 500 * drift[min(i, n - 1)],
                       9.0)
    out = [a + 0.25 * b for a, b in zip(wind, whistle)]
    out = s.multiply(out, s.smooth_random(seconds, 1.3, rnd, 0.7, 1.0))
    return s.fade(out, 0.3, 1.5)


def landing(rnd):
    out = thump(rnd, 70, 0.35, 0.07)
    crunch = s.biquad(s.noise(0.6, rnd), "band", 1500, 0.8)
    crunch = s.multiply(crunch, s.smooth_random(0.6, 60, rnd, 0.3, 1.0))
    s.mix(out, s.multiply(crunch, s.decay(0.6, 0.12)), 0.005, 0.8)
    return s.fade(out, 0.002, 0.1)


def skiing(rnd):
    seconds = 8.0
    n = s.length(seconds)
    glide = s.biquad(s.brown(seconds, rnd, 0.96), "low", 1400)
    sway = s.smooth_random(seconds, 1.7, rnd, 0.6, 1.0)
    edge = s.biquad(s.noise(seconds, rnd), "band", lambda i: 2800 + 400 * sway[min(i, n - 1)], 3)
    out = [a * b + 0.12 * c * b for a, b, c in zip(glide, sway, edge)]
    return s.fade(out, 0.05, 1.5)


def stopping(rnd):
    seconds = 1.6
    n = s.length(seconds)
    spray = s.biquad(s.noise(seconds, rnd), "band", lambda i: 4200 - 2800 * i / n, 0.9)
    rumble = s.biquad(s.brown(seconds, rnd), "low", 500)
    out = [a + 0.8 * b for a, b in zip(spray, rumble)]
    return s.envelope(out, [(0, 0), (0.06, 1), (0.5, 0.8), (seconds, 0)])


def sounds():
    return {
        "audio/22_start.mp3": dict(make=start, seed=1),
        "audio/22_init.mp3": dict(make=inrun, seed=2),
        "audio/22_jump.mp3": dict(make=takeoff, seed=3),
        "audio/22_flying.mp3": dict(make=flying, seed=4),
        "audio/22_landing.mp3": dict(make=landing, seed=5),
        "audio/22_skiing.mp3": dict(make=skiing, seed=6),
        "audio/22_stopping.mp3": dict(make=stopping, seed=7),
    }
