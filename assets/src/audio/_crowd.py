"""Shared pieces of crowd sounds: murmur, voices shaped into vowels, applause, whistles."""
import math

import synth as s

# First two formants of a few vowels (Hz).
VOWELS = {"a": (750, 1200), "o": (480, 850), "e": (520, 1800), "u": (330, 780),
          "ei": (560, 2000)}


def murmur(seconds, rnd, brightness=1.0):
    """Many distant voices at once: band-limited pink noise whose level wanders."""
    base = s.pink(seconds, rnd)
    body = s.biquad(base, "band", 600 * brightness, 0.6)
    body = s.biquad(body, "low", 2400 * brightness)
    wander = s.smooth_random(seconds, 1.6, rnd, 0.55, 1.0)
    return s.multiply(body, wander)


def voices(seconds, rnd, count, low, high, glide=None, jitter=0.25):
    """A chorus of buzzing voices (sawtooth sources) at random pitches between low and high Hz.
    glide(t) returns a pitch offset in semitones at time t."""
    n = s.length(seconds)
    out = [0.0] * n
    for _ in range(count):
        f0 = rnd.uniform(low, high)
        start = rnd.uniform(0, 0.12)
        vib_rate = rnd.uniform(4, 6.5)
        vib_depth = rnd.uniform(0.05, jitter)
        ph = rnd.random()
        amp = rnd.uniform(0.5, 1.0)
        first = int(start * s.RATE)
        for i in range(first, n):
            t = i / s.RATE
            semis = vib_depth * math.sin(s.TAU * vib_rate * t) + (glide(t) if glide else 0)
            ph += f0 * 2 ** (semis / 12) / s.RATE
            out[i] += amp * (2 * (ph % 1.0) - 1)
    return [v / count for v in out]


def vowel(sound, f1, f2, q=5.0):
    """Shapes a buzz into a vowel with two formant filters; f1 and f2 may vary with the sample."""
    a = s.biquad(sound, "band", f1, q)
    b = s.biquad(sound, "band", f2, q)
    chest = s.biquad(sound, "low", 350)
    # The formant bands keep only a few harmonics each: make up their level.
    return [3.2 * x + 2.0 * y + 0.5 * z for x, y, z in zip(a, b, chest)]


def vowel_glide(sound, seconds, start, end):
    """Moves the formants from vowel start to vowel end over the sound."""
    n = max(1, s.length(seconds))
    (a1, a2), (b1, b2) = VOWELS[start], VOWELS[end]
    return vowel(sound, lambda i: a1 + (b1 - a1) * min(1, i / n),
                 lambda i: a2 + (b2 - a2) * min(1, i / n))


def clap(rnd):
    burst = s.noise(rnd.uniform(0.008, 0.016), rnd)
    burst = s.biquad(burst, "band", rnd.uniform(900, 2200), 1.2)
    return s.multiply(burst + s.silence(0.02), s.decay(0.035, 0.008, 0.001))


def applause(seconds, rnd, density=120, swell=None):
    """Claps at random times, density claps per second; swell(t) scales the density."""
    templates = [clap(rnd) for _ in range(12)]
    out = s.silence(seconds + 0.05)
    t = 0.0
    while t < seconds:
        rate = density * (swell(t) if swell else 1.0)
        t += rnd.expovariate(max(rate, 1.0))
        if t < seconds and (not swell or rnd.random() < min(1.0, swell(t) * 1.2)):
            s.mix(out, rnd.choice(templates), t, rnd.uniform(0.3, 1.0))
    return out[:s.length(seconds)]


def whistle(rnd, seconds=0.7):
    f0 = rnd.uniform(1700, 2300)
    up = rnd.uniform(1.2, 1.5)
    n = s.length(seconds)
    ph = 0.0
    out = []
    for i in range(n):
        f = i / n
        freq = f0 * (1 + (up - 1) * math.sin(math.pi * min(1, f * 1.6) / 2))
        ph += s.TAU * freq / s.RATE
        out.append(math.sin(ph))
    return s.multiply(out, s.envelope([1.0] * n, [(0, 0), (0.05, 1), (seconds * 0.7, 0.8),
                                                 (seconds, 0)]))


def shout(rnd, seconds, start_vowel, end_vowel, low=140, high=260, rise=3.0, count=6):
    """A few people shouting one vowel sliding into another, pitch rising by rise semitones."""
    buzz = voices(seconds, rnd, count, low, high, glide=lambda t: rise * min(1, t / seconds))
    shaped = vowel_glide(buzz, seconds, start_vowel, end_vowel)
    return s.multiply(shaped, s.envelope([1.0] * len(shaped),
                                         [(0, 0), (0.06, 1), (seconds * 0.6, 0.9),
                                          (seconds, 0)]))
