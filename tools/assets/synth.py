"""A small mono synthesiser for the sound recipes: tones, noise, filters, envelopes and mixing on
plain lists of floats (no numpy), written as 16-bit WAV."""
import math
import random
import struct
import wave

RATE = 24000
TAU = 2 * math.pi


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def length(seconds):
    return int(seconds * RATE)


def mix(into, sound, at=0.0, gain=1.0):
    """Adds sound into the buffer from time at (seconds), growing the buffer as needed."""
    start = int(at * RATE)
    end = start + len(sound)
    if end > len(into):
        into.extend([0.0] * (end - len(into)))
    for i, v in enumerate(sound):
        into[start + i] += v * gain
    return into


def scale(sound, gain):
    return [v * gain for v in sound]


def noise(seconds, rnd):
    return [rnd.uniform(-1, 1) for _ in range(length(seconds))]


def brown(seconds, rnd, leak=0.985):
    out, v = [], 0.0
    for _ in range(length(seconds)):
        v = v * leak + rnd.uniform(-1, 1) * 0.15
        out.append(v)
    return out


def pink(seconds, rnd):
    """Paul Kellet's economical pink filter over white noise."""
    b0 = b1 = b2 = 0.0
    out = []
    for _ in range(length(seconds)):
        w = rnd.uniform(-1, 1)
        b0 = 0.99765 * b0 + w * 0.0990460
        b1 = 0.96300 * b1 + w * 0.2965164
        b2 = 0.57000 * b2 + w * 1.0526913
        out.append((b0 + b1 + b2 + w * 0.1848) * 0.25)
    return out


def _coefficients(kind, freq, q):
    w0 = TAU * max(20.0, min(freq, RATE * 0.45)) / RATE
    alpha = math.sin(w0) / (2 * q)
    c = math.cos(w0)
    if kind == "low":
        b = [(1 - c) / 2, 1 - c, (1 - c) / 2]
    elif kind == "high":
        b = [(1 + c) / 2, -(1 + c), (1 + c) / 2]
    else:  # band, 0 dB peak
        b = [alpha, 0.0, -alpha]
    a0 = 1 + alpha
    return [x / a0 for x in b], [-2 * c / a0, (1 - alpha) / a0]


def biquad(sound, kind, freq, q=0.707):
    """RBJ biquad; freq may be a number or a function of the sample index."""
    moving = callable(freq)
    b, a = _coefficients(kind, freq(0) if moving else freq, q)
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for i, x in enumerate(sound):
        if moving and i % 64 == 0:
            b, a = _coefficients(kind, freq(i), q)
        y = b[0] * x + b[1] * x1 + b[2] * x2 - a[0] * y1 - a[1] * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def envelope(sound, points):
    """Multiplies by a piecewise-linear curve [(seconds, level), ...]."""
    out = []
    j = 0
    for i, v in enumerate(sound):
        t = i / RATE
        while j + 1 < len(points) - 1 and t > points[j + 1][0]:
            j += 1
        (t0, l0), (t1, l1) = points[j], points[min(j + 1, len(points) - 1)]
        f = 0.0 if t1 <= t0 else min(1.0, max(0.0, (t - t0) / (t1 - t0)))
        out.append(v * (l0 + (l1 - l0) * f))
    return out


def fade(sound, fade_in=0.01, fade_out=0.05):
    n = len(sound)
    a, b = max(1, int(fade_in * RATE)), max(1, int(fade_out * RATE))
    out = list(sound)
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(b, n)):
        out[n - 1 - i] *= i / b
    return out


def decay(seconds, half_life, attack=0.003):
    n = length(seconds)
    k = math.log(2) / max(half_life, 1e-4)
    a = max(1, int(attack * RATE))
    return [min(1.0, i / a) * math.exp(-k * i / RATE) for i in range(n)]


def multiply(sound, curve):
    return [v * c for v, c in zip(sound, curve)]


def smooth_random(seconds, rate_hz, rnd, low=0.0, high=1.0):
    """A slowly wandering level between low and high (cosine-interpolated random points)."""
    n = length(seconds)
    step = max(1, int(RATE / rate_hz))
    knots = [rnd.uniform(low, high) for _ in range(n // step + 3)]
    out = []
    for i in range(n):
        j, f = divmod(i, step)
        f = (1 - math.cos(math.pi * f / step)) / 2
        out.append(knots[j] * (1 - f) + knots[j + 1] * f)
    return out


def tone(freq, seconds, partials=((1, 1.0),), vibrato=(0, 0), detune=0.0, phase=0.0):
    """Sum of sine partials [(multiple, amplitude)], with vibrato (rate Hz, depth semitones)."""
    n = length(seconds)
    out = []
    ph = phase
    vr, vd = vibrato
    f0 = freq * 2 ** (detune / 1200)
    for i in range(n):
        f = f0 * (2 ** (vd * math.sin(TAU * vr * i / RATE) / 12) if vd else 1)
        ph += TAU * f / RATE
        out.append(sum(a * math.sin(m * ph) for m, a in partials))
    return out


def note(name):
    """Frequency of a note name like 'A4', 'C#5', 'Bb3'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis, rest = semis + 1, rest[1:]
    elif rest.startswith("b"):
        semis, rest = semis - 1, rest[1:]
    return 440.0 * 2 ** ((semis + 12 * (int(rest) - 4)) / 12)


def peak(sound):
    return max((abs(v) for v in sound), default=0.0)


def normalise(sound, level=0.9):
    p = peak(sound)
    return sound if p == 0 else [v * level / p for v in sound]


def write_wav(path, sound):
    p = peak(sound)
    g = 1.0 if p <= 0.98 else 0.98 / p
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v * g)) * 32767)) for v in sound)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def rng(seed):
    return random.Random(seed)
