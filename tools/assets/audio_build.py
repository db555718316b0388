"""Synthesises the game's sounds from the recipes in assets/src/audio, levels them to one loudness
and encodes them (mp3 with lame, ogg vorbis with ffmpeg). A sound is redone only when its recipe
file or the synthesiser changed."""
import concurrent.futures
import hashlib
import importlib.util
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS)
import asset_names  # noqa: E402
import synth  # noqa: E402

# Loudness every sound is levelled to: the mean power of its louder half, in dB full scale.
TARGET_DB = -17.0
PEAK_LIMIT = 0.94

_modules = {}


def _module(path):
    if path not in _modules:
        folder = os.path.dirname(path)
        if folder not in sys.path:
            sys.path.insert(0, folder)
        module_spec = importlib.util.spec_from_file_location(
            "sound_recipe_" + os.path.basename(path)[:-3], path)
        module = importlib.util.module_from_spec(module_spec)
        module_spec.loader.exec_module(module)
        _modules[path] = module
    return _modules[path]


def recipes(folder):
    """{sound name: recipe file} over every recipe of the folder."""
    found = {}
    for file in sorted(os.listdir(folder)):
        if file.endswith(".py") and not file.startswith("_"):
            path = os.path.join(folder, file)
            for name in _module(path).sounds():
                if name in found:
                    raise SystemExit("%s is made twice (again in %s)" % (name, file))
                found[name] = path
    return found


def gated_level_db(samples):
    """Mean power of the louder half of 50 ms windows, in dB: quiet gaps do not count."""
    step = int(0.05 * synth.RATE)
    powers = sorted((sum(v * v for v in samples[i:i + step]) / step
                     for i in range(0, max(1, len(samples) - step + 1), step)), reverse=True)
    loud = powers[:max(1, len(powers) // 2)]
    mean = sum(loud) / len(loud)
    return 10 * math.log10(mean) if mean > 0 else -120.0


def level(samples):
    gain = 10 ** ((TARGET_DB - gated_level_db(samples)) / 20)
    peak = synth.peak(samples)
    if peak * gain > PEAK_LIMIT:
        gain = PEAK_LIMIT / peak
    return [v * gain for v in samples]


def read_wav(path):
    with wave.open(path, "rb") as w:
        data = w.readframes(w.getnframes())
    return [v / 32768 for (v,) in struct.iter_unpack("<h", data)]


def make(recipe_path, name, target):
    item = _module(recipe_path).sounds()[name]
    rnd = synth.rng(item.get("seed", 1))
    samples = item["make"](rnd, *item.get("args", ()))
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        synth.write_wav(raw, samples)
        effects = item.get("effects")
        if effects:
            wet = os.path.join(tmp, "wet.wav")
            # Headroom first: a reverb tail can be louder than the dry sound.
            subprocess.run(["sox", raw, wet, "gain", "-6"] + effects + ["rate", str(synth.RATE)],
                           check=True)
            samples = read_wav(wet)
            # A tail added by the effects ends softly.
            samples = synth.fade(samples, 0.0, 0.03)
        samples = level(samples)
        done = os.path.join(tmp, "done.wav")
        synth.write_wav(done, samples)
        part = target + ".part"
        if target.endswith(".ogg"):
            subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-i", done, "-c:a", "libvorbis",
                            "-q:a", "5", "-f", "ogg", part], check=True)
        else:
            subprocess.run(["lame", "--quiet", "-V", "3", done, part], check=True)
        os.replace(part, target)


def _digest(recipe_path):
    h = hashlib.sha1()
    folder = os.path.dirname(recipe_path)
    shared = sorted(os.path.join(folder, f) for f in os.listdir(folder)
                    if f.startswith("_") and f.endswith(".py"))
    # This file too: it levels and encodes every sound.
    tools = [os.path.join(TOOLS, "synth.py"), os.path.abspath(__file__)]
    for path in [recipe_path] + tools + shared:
        with open(path, "rb") as f:
            h.update(f.read())
    return h.hexdigest()


def build(src, out, cache):
    found = recipes(src)
    missing = [n for n in asset_names.ALL_SOUNDS if n not in found]
    if missing:
        raise SystemExit("no recipe for: " + ", ".join(missing))
    stamps = os.path.join(cache, "audio")
    os.makedirs(stamps, exist_ok=True)
    os.makedirs(os.path.join(out, "audio"), exist_ok=True)
    todo = []
    for name, path in found.items():
        target = os.path.join(out, name)
        stamp = os.path.join(stamps, name.replace("/", "_") + ".sha1")
        digest = _digest(path)
        if os.path.exists(target) and os.path.exists(stamp) and open(stamp).read() == digest:
            continue
        todo.append((path, name, target, stamp, digest))
    with concurrent.futures.ProcessPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        jobs = {pool.submit(make, path, name, target): (stamp, digest)
                for path, name, target, stamp, digest in todo}
        for job in concurrent.futures.as_completed(jobs):
            job.result()
            stamp, digest = jobs[job]
            with open(stamp, "w") as f:
                f.write(digest)
    if todo:
        print("audio: %i of %i sounds made" % (len(todo), len(found)))
