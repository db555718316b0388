#!/usr/bin/env python3
"""Fails (exit 1) when an asset the game asks for is missing from a built asset folder."""
import argparse
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import asset_names  # noqa: E402


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def read_atlas(path):
    """(picture, width, height, {name: (x, y, w, h)}) of an atlas description; raises ValueError."""
    frames = {}
    header = None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if header is None:
                if words[0] != "atlas" or len(words) != 5 or words[1] != "1":
                    raise ValueError("line %i: expected 'atlas 1 <picture> <w> <h>'" % number)
                header = (words[2], int(words[3]), int(words[4]))
            elif words[0] == "frame" and len(words) == 6:
                frames[words[1]] = tuple(int(v) for v in words[2:])
            else:
                raise ValueError("line %i: not a frame line" % number)
    if header is None:
        raise ValueError("empty atlas description")
    return header + (frames,)


def problems(asset_dir):
    found = []
    for name in asset_names.all_files():
        path = os.path.join(asset_dir, name)
        if not os.path.isfile(path) or os.path.getsize(path) == 0:
            found.append("missing file: %s" % name)
    atlas = os.path.join(asset_dir, asset_names.ATLAS[0])
    if not os.path.isfile(atlas):
        return found
    try:
        picture, width, height, frames = read_atlas(atlas)
    except (ValueError, OSError) as err:
        return found + ["unreadable atlas: %s" % err]
    size = png_size(os.path.join(asset_dir, picture))
    if size != (width, height):
        found.append("atlas picture %s is %s, the description says %ix%i" %
                     (picture, size, width, height))
    found += ["missing frame: %s" % name for name in asset_names.all_frames()
              if name not in frames]
    for name, (x, y, w, h) in sorted(frames.items()):
        if w <= 0 or h <= 0 or x < 0 or y < 0 or x + w > width or y + h > height:
            found.append("frame %s lies outside the atlas picture" % name)
    return found + overlaps(frames) + canvas_mismatches(frames)


def overlaps(frames):
    """Frames sharing pixels of the atlas picture."""
    found = []
    rects = sorted(frames.items(), key=lambda item: item[1][0])
    for i, (a, (ax, ay, aw, ah)) in enumerate(rects):
        for b, (bx, by, bw, bh) in rects[i + 1:]:
            if bx >= ax + aw:
                break
            if by < ay + ah and ay < by + bh:
                found.append("frames %s and %s overlap" % (a, b))
    return found


def canvas_mismatches(frames):
    """Layers that the figure stacks on one anchor must share one canvas size: every layer of a
    pose, and the frames an animation shows in place of another pose."""
    found = []
    for pose in asset_names.POSES:
        names = ["jumper_%s_%s.png" % (pose, layer) for layer in asset_names.BODY_LAYERS]
        base = asset_names.ANIMATED_WITH.get(pose)
        if base:
            names.append("jumper_%s_dress_generic.png" % base)
        sizes = {frames[n][2:] for n in names if n in frames}
        if len(sizes) > 1:
            found.append("layers of pose %s differ in size: %s" % (pose, sorted(sizes)))
    return found


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--assets", required=True, help="the built asset folder")
    args = ap.parse_args()
    found = problems(args.assets)
    for line in found:
        print(line)
    total = len(asset_names.all_files()) + len(asset_names.all_frames())
    print("%i assets checked, %i problems" % (total, len(found)))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
