"""Music and noise-makers: the record fanfare, "ta-da", accordion polkas, a brass band, the
carnival bells and a football rattle. All tunes are our own."""
import synth as s


def brass(freq, seconds, bright=1.0):
    partials = tuple((n, 1 / n ** (1.1 - 0.3 * bright)) for n in range(1, 10))
    body = s.tone(freq, seconds, partials, vibrato=(5.5, 0.05))
    return s.envelope(body, [(0, 0), (0.03, 1), (0.08, 0.8), (seconds * 0.85, 0.7),
                             (seconds, 0)])


def accordion(freq, seconds):
    partials = ((1, 1.0), (2, 0.55), (3, 0.45), (4, 0.25), (5, 0.18), (6, 0.1))
    a = s.tone(freq, seconds, partials)
    b = s.tone(freq, seconds, partials, detune=12)
    body = [x + y for x, y in zip(a, b)]
    return s.envelope(body, [(0, 0), (0.02, 1), (seconds * 0.8, 0.85), (seconds, 0)])


def tuba(freq, seconds):
    body = s.tone(freq, seconds, ((1, 1.0), (2, 0.6), (3, 0.35), (4, 0.2)))
    return s.envelope(body, [(0, 0), (0.02, 1), (seconds * 0.6, 0.6), (seconds, 0)])


def snare(rnd):
    rattle = s.multiply(s.biquad(s.noise(0.18, rnd), "band", 2400, 0.7), s.decay(0.18, 0.04))
    return s.mix(rattle, s.multiply(s.tone(190, 0.1), s.decay(0.1, 0.025)), 0, 0.5)


def kick():
    return s.multiply(s.tone(62, 0.25, ((1, 1.0), (2, 0.2))), s.decay(0.25, 0.06))


def cymbal(rnd, seconds=1.2):
    hiss = s.biquad(s.noise(seconds, rnd), "high", 5000)
    return s.multiply(hiss, s.decay(seconds, 0.25))


def render(events, seconds):
    """events: (start seconds, sound) pairs mixed into one buffer."""
    out = s.silence(seconds)
    for at, sound, gain in events:
        s.mix(out, sound, at, gain)
    return out[:s.length(seconds)]


def seq(text, beat):
    """'C5:1 A4:0.5 -:1' -> [(start, freq or None, length)] in seconds."""
    t = 0.0
    out = []
    for item in text.split():
        name, length = item.split(":")
        d = float(length) * beat
        out.append((t, None if name == "-" else s.note(name), d))
        t += d
    return out


def fanfare(rnd):
    beat = 0.16
    lead = seq("G4:1 G4:1 G4:1 C5:3 G4:1 C5:1 E5:3 G5:8", beat)
    second = seq("E4:1 E4:1 E4:1 G4:3 E4:1 G4:1 C5:3 E5:8", beat)
    events = []
    for (t, f, d), (t2, f2, d2) in zip(lead, second):
        events.append((t, brass(f, d * 0.95, 1.0), 0.5))
        events.append((t2, brass(f2, d2 * 0.95, 0.7), 0.35))
    end = lead[-1][0]
    events.append((end, brass(s.note("C4"), 8 * beat, 0.5), 0.35))
    for i in range(10):
        events.append((end + i * 0.05, s.multiply(s.tone(98, 0.3), s.decay(0.3, 0.08)), 0.3))
    events.append((end, cymbal(rnd, 1.6), 0.25))
    return s.fade(render(events, end + 8 * beat + 0.6), 0.005, 0.5)


def tada(rnd):
    chord1 = ("G4", "B4", "D5")
    chord2 = ("C5", "E5", "G5", "C6")
    events = [(0, brass(s.note(n), 0.14, 1.0), 0.3) for n in chord1]
    events += [(0.2, brass(s.note(n), 1.0, 1.0), 0.3) for n in chord2]
    events.append((0.2, cymbal(rnd, 1.0), 0.3))
    events.append((0.2, kick(), 0.6))
    return s.fade(render(events, 1.5), 0.003, 0.3)


POLKAS = [
    "C5:1 A4:1 F4:1 A4:1 C5:1 C5:1 D5:2 C5:1 Bb4:1 A4:1 G4:1 A4:2 F4:2",
    "F4:1 G4:1 A4:1 Bb4:1 C5:2 A4:2 D5:1 C5:1 Bb4:1 A4:1 G4:2 C5:2",
    "A4:1 C5:1 F5:2 E5:1 D5:1 C5:2 Bb4:1 A4:1 G4:1 E4:1 F4:4",
    "C5:0.5 D5:0.5 C5:1 A4:1 C5:1 F5:2 C5:2 D5:1 Bb4:1 G4:1 Bb4:1 A4:2 F4:2",
]


def polka(rnd, melody, tempo):
    eighth = 30.0 / tempo
    events = []
    notes = seq(melody, eighth)
    for t, f, d in notes:
        if f:
            events.append((t, accordion(f, d * 0.9), 0.3))
    total = notes[-1][0] + notes[-1][2]
    bars = int(total / (4 * eighth) + 0.999)
    for b in range(bars):
        t0 = b * 4 * eighth
        root, fifth = ("F2", "C3") if b % 2 == 0 else ("C3", "G2")
        chord = ("F3", "A3", "C4") if b % 2 == 0 else ("E3", "G3", "C4")
        for beat, bass in ((0, root), (2, fifth)):
            events.append((t0 + beat * eighth, accordion(s.note(bass), eighth * 0.9), 0.3))
            for n in chord:
                events.append((t0 + (beat + 1) * eighth, accordion(s.note(n), eighth * 0.7),
                               0.12))
    return s.fade(render(events, total + 0.4), 0.005, 0.35)


BAND = [
    "G4:1 G4:1 E5:2 D5:1 C5:1 D5:2 E5:1 D5:1 C5:1 B4:1 C5:4",
    "C5:1 E5:1 G5:2 E5:1 C5:1 D5:2 F5:1 D5:1 B4:2 C5:4",
]


def brass_band(rnd, melody, tempo):
    eighth = 30.0 / tempo
    notes = seq(melody, eighth)
    events = []
    for t, f, d in notes:
        if f:
            events.append((t, brass(f, d * 0.9, 1.0), 0.3))
            events.append((t, brass(f * 2 ** (-4 / 12), d * 0.9, 0.7), 0.18))
    total = notes[-1][0] + notes[-1][2]
    bars = int(total / (4 * eighth) + 0.999)
    for b in range(bars):
        t0 = b * 4 * eighth
        low = ("C2", "G2") if b % 2 == 0 else ("G2", "D2")
        for i, n in enumerate(low):
            events.append((t0 + 2 * i * eighth, tuba(s.note(n), eighth * 1.6), 0.45))
            events.append((t0 + 2 * i * eighth, kick(), 0.5))
            events.append((t0 + (2 * i + 1) * eighth, snare(rnd), 0.35))
    return s.fade(render(events, total + 0.4), 0.005, 0.35)


def bell(rnd, f, seconds=0.7):
    ring = s.tone(f, seconds, ((1, 1.0), (2.32, 0.5), (4.25, 0.3), (6.63, 0.15)))
    clank = s.biquad(s.noise(0.01, rnd), "band", 3000, 1)
    return s.mix(s.multiply(ring, s.decay(seconds, 0.12)), clank, 0, 0.4)


def carnival_bells(rnd, steps, step_time):
    """Costumed dancers hopping: every hop shakes a cluster of big bells."""
    events = []
    sizes = [rnd.uniform(330, 620) for _ in range(6)]
    for i in range(steps):
        t = i * step_time + rnd.uniform(-0.02, 0.02)
        for j in range(rnd.randint(3, 6)):
            events.append((t + j * rnd.uniform(0.02, 0.05), bell(rnd, rnd.choice(sizes)),
                           rnd.uniform(0.15, 0.3)))
    return s.fade(render(events, steps * step_time + 0.8), 0.002, 0.4)


def rattle(rnd):
    """A wooden football rattle swung in three bursts."""
    tooth = s.mix(s.multiply(s.biquad(s.noise(0.012, rnd), "band", 2600, 1.5),
                             s.decay(0.012, 0.003, 0.0005)),
                  s.multiply(s.tone(900, 0.03), s.decay(0.03, 0.006)), 0, 0.6)
    events = []
    t = 0.0
    for burst in (0.7, 0.6, 0.9):
        end = t + burst
        rate = rnd.uniform(20, 26)
        while t < end:
            events.append((t, tooth, rnd.uniform(0.7, 1.0)))
            t += 1 / rate
        t += 0.25
    return s.fade(render(events, t + 0.2), 0.002, 0.1)


def sounds():
    out = {"audio/22_fanfare_record.mp3": dict(make=fanfare, seed=1, effects=["reverb", "35"]),
           "audio/22_tada.mp3": dict(make=tada, seed=2, effects=["reverb", "30"])}
    for i, melody in enumerate(POLKAS, 1):
        out["audio/22_ambient_golica_%02i.mp3" % i] = dict(
            make=polka, args=(melody, 126 + 4 * i), seed=10 + i, effects=["reverb", "30"])
    for i, melody in enumerate(BAND, 1):
        out["audio/22_ambient_fanclub_%02i.mp3" % i] = dict(
            make=brass_band, args=(melody, 112 + 8 * i), seed=20 + i, effects=["reverb", "40"])
    for i, (steps, step_time) in enumerate(((8, 0.36), (10, 0.3), (6, 0.42), (12, 0.26)), 1):
        out["audio/22_ambient_kurenti_%02i.mp3" % i] = dict(
            make=carnival_bells, args=(steps, step_time), seed=30 + i, effects=["reverb", "35"])
    out["audio/22_ambient_raglja_01.mp3"] = dict(make=rattle, seed=40, effects=["reverb", "25"])
    return out

