"""The crowd: ambience between jumps, the rising "oooh" in the air, cheers after a landing, the
groan after a fall, cheering and the fans' chants."""
import _crowd as c
import synth as s


def ambience(rnd, extra):
    seconds = 16.0
    out = s.scale(c.murmur(seconds, rnd), 0.9)
    # Chatter: short calls here and there.
    for _ in range(14):
        at = rnd.uniform(0.5, seconds - 1.5)
        v1, v2 = rnd.sample(sorted(c.VOWELS), 2)
        s.mix(out, c.shout(rnd, rnd.uniform(0.25, 0.6), v1, v2, 110, 240, rnd.uniform(-2, 3), 2),
              at, rnd.uniform(0.05, 0.14))
    for _ in range(3):
        at = rnd.uniform(1, seconds - 3)
        s.mix(out, c.applause(rnd.uniform(1.0, 2.2), rnd, 40), at, 0.25)
    if extra == "whistle":
        s.mix(out, c.whistle(rnd, 0.8), 5.2, 0.06)
        s.mix(out, c.whistle(rnd, 0.6), 11.4, 0.05)
    elif extra == "bell":
        for i in range(6):
            s.mix(out, cowbell(rnd, rnd.uniform(520, 600)), 7 + i * 0.34, 0.1)
    elif extra == "horn":
        s.mix(out, horn(rnd, 1.6), 9.0, 0.12)
    elif extra == "claps":
        for i in range(10):
            s.mix(out, c.applause(0.12, rnd, 300), 3 + i * 0.5, 0.35)
    return s.fade(out, 2.0, 2.0)


def cowbell(rnd, f):
    ring = s.tone(f, 0.5, ((1, 1.0), (1.48, 0.6), (2.1, 0.35), (2.9, 0.2)))
    return s.multiply(ring, s.decay(0.5, 0.09))


def horn(rnd, seconds):
    blare = s.tone(233, seconds, tuple((n, 1 / n) for n in range(1, 9)), vibrato=(5, 0.08))
    blare = s.biquad(blare, "low", 1800)
    return s.envelope(blare, [(0, 0), (0.08, 1), (seconds - 0.2, 0.8), (seconds, 0)])


def air(rnd, rise):
    seconds = 3.6
    out = s.scale(c.murmur(seconds, rnd, 1.1), 0.5)
    ooh = c.shout(rnd, seconds, "u", "o", 130, 230, rise, 12)
    s.mix(out, ooh, 0, 1.0)
    return s.envelope(out, [(0, 0.2), (2.4, 1.0), (seconds, 0.0)])


def landing_ok(rnd, pitch):
    seconds = 4.5
    out = s.scale(c.murmur(seconds, rnd, 1.2), 0.5)
    s.mix(out, c.shout(rnd, 2.4, "e", "a", 150 * pitch, 280 * pitch, 2.0, 14), 0.05, 1.1)
    s.mix(out, c.applause(seconds, rnd, 260, lambda t: min(1.0, t * 2) * (1 - t / 5.2)), 0, 0.5)
    s.mix(out, c.whistle(rnd), 0.9, 0.12)
    return s.fade(out, 0.02, 0.8)


def landing_fail(rnd, pitch, seconds, gasp):
    out = s.scale(c.murmur(seconds, rnd, 0.9), 0.3)
    if gasp:
        breath = s.biquad(s.noise(0.35, rnd), "band", 1500, 0.8)
        s.mix(out, s.envelope(breath, [(0, 0), (0.05, 1), (0.35, 0)]), 0, 0.12)
    aww = c.shout(rnd, seconds - 0.2, "a", "o", 150 * pitch, 250 * pitch, -5.0, 12)
    s.mix(out, aww, 0.15, 1.0)
    return s.fade(out, 0.02, 0.6)


def cheer(rnd, horn_at):
    seconds = 4.2
    out = s.scale(c.murmur(seconds, rnd, 1.3), 0.6)
    for at in (0.0, 1.3, 2.4):
        s.mix(out, c.shout(rnd, 1.2, "ei", "a", 160, 300, 2.5, 8), at, 0.7)
    s.mix(out, c.applause(seconds, rnd, 300), 0, 0.45)
    s.mix(out, c.whistle(rnd, 0.9), 0.6, 0.12)
    if horn_at is not None:
        s.mix(out, horn(rnd, 1.0), horn_at, 0.2)
    return s.fade(out, 0.05, 0.9)


def chant_hey(rnd, beats, tempo):
    """Fans shouting "hey!" on the beat with claps between."""
    beat = 60.0 / tempo
    out = s.scale(c.murmur(beats * beat + 0.6, rnd, 1.2), 0.3)
    for i in range(beats):
        s.mix(out, c.shout(rnd, beat * 0.45, "ei", "e", 150, 240, 1.0, 10), i * beat, 1.0)
        s.mix(out, c.applause(0.08, rnd, 500), i * beat + beat / 2, 0.6)
    return s.fade(out, 0.02, 0.4)


def chant_song(rnd, melody, tempo):
    """The crowd singing a short tune, one vowel per note; melody is [(note, beats, vowel)]."""
    beat = 60.0 / tempo
    out = s.scale(c.murmur(sum(b for _, b, _ in melody) * beat + 0.6, rnd, 1.1), 0.25)
    t = 0.0
    for name, beats, v in melody:
        f = s.note(name)
        length = beats * beat * 0.92
        buzz = c.voices(length, rnd, 12, f * 0.985, f * 1.015, jitter=0.15)
        f1, f2 = c.VOWELS[v]
        sung = c.vowel(buzz, f1, f2, 4.0)
        sung = s.envelope(sung, [(0, 0), (0.04, 1), (length * 0.8, 0.85), (length, 0)])
        s.mix(out, sung, t, 1.0)
        s.mix(out, s.multiply(s.tone(60, 0.2), s.decay(0.2, 0.05)), t, 0.5)
        t += beats * beat
    return s.fade(out, 0.02, 0.4)


def sounds():
    out = {}
    for i, extra in enumerate(("whistle", "bell", "horn", "claps"), 1):
        out["audio/22_ambient_long_%02i.mp3" % i] = dict(make=ambience, args=(extra,), seed=10 + i,
                                                        effects=["reverb", "45"])
    for i, rise in enumerate((4.0, 5.5, 3.0), 1):
        out["audio/22_ambient_air_%02i.mp3" % i] = dict(make=air, args=(rise,), seed=20 + i,
                                                       effects=["reverb", "40"])
    for i, pitch in enumerate((1.0, 1.12), 1):
        out["audio/22_ambient_jump_ok_%02i.mp3" % i] = dict(make=landing_ok, args=(pitch,),
                                                           seed=30 + i, effects=["reverb", "40"])
    fails = [(1.0, 2.6, True), (0.9, 3.0, False), (1.1, 2.4, True), (0.95, 3.4, False),
             (1.05, 2.8, True), (0.85, 3.2, True), (1.15, 2.5, False)]
    for i, (pitch, seconds, gasp) in enumerate(fails, 1):
        out["audio/22_ambient_jump_fail_%02i.mp3" % i] = dict(
            make=landing_fail, args=(pitch, seconds, gasp), seed=40 + i, effects=["reverb", "40"])
    for i, horn_at in enumerate((1.8, None), 1):
        out["audio/22_ambient_cheer_%02i.mp3" % i] = dict(make=cheer, args=(horn_at,), seed=50 + i,
                                                         effects=["reverb", "40"])
    out["audio/22_ambient_kestran_01.mp3"] = dict(make=chant_hey, args=(6, 120), seed=61,
                                                  effects=["reverb", "35"])
    out["audio/22_ambient_kestran_02.mp3"] = dict(make=chant_hey, args=(8, 140), seed=62,
                                                  effects=["reverb", "35"])
    out["audio/22_ambient_slovenija_01.mp3"] = dict(
        make=chant_song, seed=71, effects=["reverb", "40"],
        args=([("G3", 1, "o"), ("C4", 1, "e"), ("C4", 1, "o"), ("E4", 1, "e"), ("D4", 2, "a"),
               ("C4", 2, "o")], 112))
    out["audio/22_ambient_slovenija_02.mp3"] = dict(
        make=chant_song, seed=72, effects=["reverb", "40"],
        args=([("C4", 0.5, "e"), ("C4", 0.5, "e"), ("D4", 1, "o"), ("E4", 1, "e"),
               ("G4", 1, "a"), ("E4", 1, "o"), ("D4", 1, "e"), ("C4", 2, "a")], 120))
    return out
