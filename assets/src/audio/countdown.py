"""The tutorial's spoken countdown: "three", "two", "one" as the red numbers appear (2.3, 3.3
and 4.3 s after the sound starts), each on a soft wood-block tick."""
import os
import struct
import subprocess
import tempfile
import wave

import asset_names
import synth as s

WORDS = (("three", 2.35), ("two", 3.35), ("one", 4.35))


def spoken(word):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "word.wav")
        subprocess.run(["espeak-ng", "-v", "en-us", "-s", "150", "-p", "45", "-a", "150", "-w",
                        path, word], check=True)
        with wave.open(path, "rb") as w:
            rate = w.getframerate()
            data = w.readframes(w.getnframes())
    samples = [v / 32768 for (v,) in struct.iter_unpack("<h", data)]
    # Linear resampling to the synthesiser's rate.
    ratio = rate / s.RATE
    out = []
    for i in range(int(len(samples) / ratio) - 1):
        x = i * ratio
        j = int(x)
        f = x - j
        out.append(samples[j] * (1 - f) + samples[j + 1] * f)
    return s.biquad(out, "high", 120)


def tick():
    return s.multiply(s.tone(1250, 0.06, ((1, 1.0), (2.7, 0.3))), s.decay(0.06, 0.012))


def countdown(rnd):
    out = s.silence(5.3)
    for word, at in WORDS:
        s.mix(out, tick(), at - 0.05, 0.25)
        s.mix(out, s.normalise(spoken(word), 0.9), at, 1.0)
    return s.fade(out, 0.0, 0.2)


def sounds():
    return {asset_names.COUNTDOWN: dict(make=countdown, effects=["reverb", "15"])}
