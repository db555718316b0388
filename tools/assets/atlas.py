"""Rasterises SVG frames (cached by content) and packs them into one atlas picture."""
import concurrent.futures
import hashlib
import os
import subprocess

from PIL import Image

MAX_SIDE = 8192
PADDING = 2


def svg_hash(svg):
    return hashlib.sha1(svg.encode("utf-8")).hexdigest()


def rasterise_all(svgs, cache_dir):
    """{key: svg text} -> {key: png path}; only SVGs not seen before are drawn, in parallel."""
    os.makedirs(cache_dir, exist_ok=True)
    paths = {}
    todo = []
    for key, svg in svgs.items():
        png = os.path.join(cache_dir, svg_hash(svg) + ".png")
        paths[key] = png
        if not os.path.exists(png):
            todo.append((svg, png))
    unique = {png: svg for svg, png in todo}
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for future in [pool.submit(_rasterise, svg, png) for png, svg in unique.items()]:
            future.result()
    # Drawings no recipe makes any more would only pile up.
    wanted = set(paths.values())
    for name in os.listdir(cache_dir):
        path = os.path.join(cache_dir, name)
        if path not in wanted:
            os.remove(path)
    return paths, len(unique)


def _rasterise(svg, png):
    src = png[:-4] + ".svg"
    tmp = png + ".tmp"
    with open(src, "w", encoding="utf-8") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", "-f", "png", "-o", tmp, src], check=True)
    os.replace(tmp, png)
    os.remove(src)


def pack(sizes, groups=()):
    """{name: (w, h)} -> ({name: (x, y)}, width, height): shelves, tallest first.

    Each group of names (in the given order, then everything else) starts on a new shelf of an
    atlas of fixed width, so a group's frames keep their places while other groups change: pictures
    drawn from the atlas (golden images of the menus, say) stay the same."""
    width = 4096
    while True:
        try:
            return _shelves(sizes, groups, width)
        except OverflowError:
            if width >= MAX_SIDE:
                raise ValueError("the frames do not fit into %i x %i" % (MAX_SIDE, MAX_SIDE))
            width *= 2


def _shelves(sizes, groups, width):
    grouped = set()
    ordered = []
    for group in list(groups) + [sorted(sizes)]:
        names = [n for n in group if n in sizes and n not in grouped]
        grouped.update(names)
        ordered.append(sorted(names, key=lambda n: (-sizes[n][1], -sizes[n][0], n)))
    places = {}
    top = 0
    for names in ordered:
        x = y = shelf = 0
        for name in names:
            w, h = sizes[name]
            if w > width:
                raise ValueError("frame %s is wider than the atlas" % name)
            if x + w > width:
                x, y, shelf = 0, y + shelf + PADDING, 0
            places[name] = (x, top + y)
            x += w + PADDING
            shelf = max(shelf, h)
        if names:
            top += y + shelf + PADDING
    # A power of two, so that the picture's size (and with it how a renderer samples it) does not
    # follow every change of the frames.
    height = 1024
    while height < top - PADDING:
        height *= 2
    if height > MAX_SIDE:
        raise OverflowError
    return places, width, height


def write_atlas(pngs, picture_path, description_path, groups=()):
    """Packs {name: png path} into picture_path (groups of names as in pack) and writes the frame
    list to description_path."""
    images = {name: Image.open(path).convert("RGBA") for name, path in pngs.items()}
    places, width, height = pack({n: im.size for n, im in images.items()}, groups)
    sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    lines = ["atlas 1 %s %i %i" % (os.path.basename(picture_path), width, height)]
    for name in sorted(images):
        x, y = places[name]
        sheet.paste(images[name], (x, y))
        w, h = images[name].size
        lines.append("frame %s %i %i %i %i" % (name, x, y, w, h))
    tmp = picture_path + ".tmp"
    sheet.save(tmp, format="PNG", optimize=False, compress_level=6)
    os.replace(tmp, picture_path)
    with open(description_path + ".tmp", "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(description_path + ".tmp", description_path)
    return width, height
