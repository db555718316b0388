#!/usr/bin/env python3
"""Builds the game's assets from assets/src into an output folder.

Art recipes (assets/src/art/*.py) draw every frame as SVG; the frames are rasterised with
rsvg-convert (cached by SVG content) and packed into one atlas. Sound recipes
(assets/src/audio/*.py) are synthesised and encoded (cached by recipe source). Fonts come from
Debian's fonts-dosis. Only what changed is redone.
"""
import argparse
import hashlib
import importlib.util
import os
import shutil
import sys
import time

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS)
import asset_names  # noqa: E402
import atlas  # noqa: E402

FONT_DIR = "/usr/share/fonts/opentype/dosis"
# Debian ships the regular weight of Dosis as "Book"; the game names it "Regular".
FONTS = {"Dosis-Bold.otf": "Dosis-Bold.otf", "Dosis-Regular.otf": "Dosis-Book.otf"}
FONT_LICENCE = "/usr/share/doc/fonts-dosis/copyright"


def copy_if_newer(src, dst):
    if os.path.exists(dst) and os.path.getmtime(dst) >= os.path.getmtime(src):
        return
    shutil.copyfile(src, dst)


def load_recipes(folder):
    """The recipe modules of a folder, by file name order."""
    sys.path.insert(0, folder)
    modules = []
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".py") or name.startswith("_"):
            continue
        module_spec = importlib.util.spec_from_file_location(name[:-3], os.path.join(folder, name))
        module = importlib.util.module_from_spec(module_spec)
        module_spec.loader.exec_module(module)
        modules.append(module)
    return modules


def collect(modules, function):
    found = {}
    for module in modules:
        make = getattr(module, function, None)
        if make is None:
            continue
        for name, item in make().items():
            if name in found:
                raise SystemExit("%s is drawn twice (again in %s)" % (name, module.__name__))
            found[name] = item
    return found


def file_hash(path):
    with open(path, "rb") as f:
        return hashlib.sha1(f.read()).hexdigest()


def build_art(src, out, cache, icon_folder=None):
    modules = load_recipes(os.path.join(src, "art"))
    frames = collect(modules, "frames")
    pictures = collect(modules, "pictures")
    svgs = {name: frame.svg() for name, frame in frames.items()}
    svgs.update({"picture:" + name: frame.svg() for name, frame in pictures.items()})
    pngs, drawn = atlas.rasterise_all(svgs, os.path.join(cache, "svg"))

    picture = os.path.join(out, asset_names.ATLAS[1])
    description = os.path.join(out, asset_names.ATLAS[0])
    frame_pngs = {n: p for n, p in pngs.items() if not n.startswith("picture:")}
    # The packer's own code is part of what the atlas depends on.
    manifest = hashlib.sha1(("".join(sorted("%s=%s;" % (n, os.path.basename(p))
                                            for n, p in frame_pngs.items()))
                             + file_hash(atlas.__file__)).encode()).hexdigest()
    stamp = os.path.join(cache, "atlas.sha1")
    up_to_date = (os.path.exists(picture) and os.path.exists(description)
                  and os.path.exists(stamp) and open(stamp).read() == manifest)
    if not up_to_date:
        w, h = atlas.write_atlas(frame_pngs, picture, description, asset_names.FRAME_GROUPS)
        with open(stamp, "w") as f:
            f.write(manifest)
        print("atlas: %i frames in %i x %i (%i drawn)" % (len(frame_pngs), w, h, drawn))
    for name in pictures:
        target = os.path.join(out, name)
        source = pngs["picture:" + name]
        if not os.path.exists(target) or file_hash(target) != file_hash(source):
            shutil.copyfile(source, target)
    if icon_folder:
        import icons
        icons.write_icons(frames, icon_folder, cache)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--src", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--icons", help="folder for the desktop icons (hicolor/NxN/apps/vorlo.png)")
    ap.add_argument("--only", choices=["art", "audio", "fonts"], help="build one kind only")
    args = ap.parse_args()
    out = os.path.abspath(args.out)
    cache = os.path.join(out, ".cache")
    os.makedirs(cache, exist_ok=True)
    started = time.time()
    if args.only in (None, "fonts"):
        for name, source in FONTS.items():
            copy_if_newer(os.path.join(FONT_DIR, source), os.path.join(out, name))
        copy_if_newer(FONT_LICENCE, os.path.join(out, "Dosis-LICENCE.txt"))
    if args.only in (None, "art"):
        build_art(os.path.abspath(args.src), out, cache,
                  os.path.abspath(args.icons) if args.icons else None)
    if args.only in (None, "audio"):
        import audio_build
        audio_build.build(os.path.join(os.path.abspath(args.src), "audio"), out, cache)
    print("assets up to date in %.1f s" % (time.time() - started))


if __name__ == "__main__":
    main()
