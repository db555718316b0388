#!/usr/bin/env python3
"""Writes the seed corpus of the settings, input-script, score-history and atlas fuzz targets.

Run from anywhere: python3 tests/fuzz/make_seeds.py. Files are named after what they show; the
fuzzers only read them.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def varint(v):
    out = b""
    while v >= 0x80:
        out += bytes([(v & 0x7F) | 0x80])
        v >>= 7
    return out + bytes([v])


def zigzag(v):
    return varint((v << 1) ^ (v >> 63) if v < 0 else v << 1)


def jump_record(items, hill=0, mode=0, players=1, flags=1, seed=0x123456789ABC, version=1):
    """A jump record: header, items (steps, kind, point in sixteenths of a point), CRC-32."""
    body = b"VRJR" + struct.pack("<HBBBBifiiQ", version, hill, mode, players, flags, 4000, 120.5, 20000, 20001, seed)
    body += varint(len(items))
    step, x, y = 0, 0, 0
    for s, kind, px, py in items:
        body += varint(s - step) + bytes([kind])
        step = s
        if kind != 3:
            nx, ny = round(px * 16), round(py * 16)
            body += zigzag(nx - x) + zigzag(ny - y)
            x, y = nx, ny
    return body + struct.pack("<I", zlib.crc32(body))


def settings_file(entries):
    """A settings file: header, one "<type> <key> <value>" line a value, trailer with a CRC."""
    body = "kite-settings 1\n" + "".join(f"{t} {k} {v}\n" for t, k, v in sorted(entries, key=lambda e: e[1]))
    data = body.encode()
    return data + f"end {len(entries)} {len(data)} {zlib.crc32(data):08x}\n".encode()


GAME = [
    ("s", "STORED_LAST_VERSION", "1.2.1"),
    ("b", "STORED_ENABLE_SOUNDS", "1"),
    ("i", "STORED_EXPERIENCE", "1234"),
    ("i", "STORED_MONEY", "100"),
    ("i", "STORED_ENERGY", "4000"),
    ("i", "STORED_LAST_DAY", "20000"),
    ("f", "STORED_MAX_DISTANCE", "231.5"),
    ("s", "STORED_SCORES_1", "20000:99.500000;20001:80.000000;"),
    ("s", "key\\swith\\sspaces", "line\\nbreak\\\\back\\rslash"),
]
SMALL = [("i", "n", "2"), ("f", "half", "1"), ("s", "text", "")]


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data if isinstance(data, bytes) else data.encode())


def two_files(flags, current, backup):
    return bytes([flags]) + struct.pack("<H", len(current)) + current + backup


def main():
    game = settings_file(GAME)
    small = settings_file(SMALL)
    # The codec target's first byte: 0 for a whole file, 1 for entries it closes with a trailer.
    def codec(name, data, closed=False):
        write("settings_codec", name, (b"\x01" if closed else b"\x00") + data)

    def entries(items):
        return settings_file(items)[: -len(settings_file(items).split(b"\n")[-2]) - 1]

    codec("game", game)
    codec("small", small)
    codec("empty_store", settings_file([]))
    codec("extremes", settings_file(
        [("i", "min", "-2147483648"), ("i", "max", "2147483647"), ("f", "nan", "nan"),
         ("f", "inf", "-inf"), ("f", "tiny", "1.17549435e-38"), ("b", "off", "0")]))
    codec("bad_checksum", game[:-3] + b"00\n")
    codec("cut_short", game[: len(game) // 2])
    codec("entries_game", entries(GAME), closed=True)
    codec("entries_odd", b"kite-settings 1\ni big 99999999999\nb maybe 2\ns esc\\x bad\\q\n"
          b"f x 1e40\ns dup 1\ns dup 2\n", closed=True)

    write("settings_loader", "both_good", two_files(3, game, small))
    write("settings_loader", "current_damaged", two_files(3, game[:-5], small))
    write("settings_loader", "only_backup", two_files(2, b"", small))
    write("settings_loader", "neither", two_files(0, b"", b""))
    write("settings_loader", "both_damaged", two_files(3, b"garbage\n", small[1:]))

    write("input_script", "jump", "0:down:240:160 1:up 341:down:240:160 480:up")
    write("input_script", "steer", "10:down:100:50 11:move:120:60.5 12:move:120:-7e3 40:up")
    write("input_script", "keys_and_text", "5:key:back 6:key:SPACE 7:text:HELLO%20YOU 7:key:f11")
    write("input_script", "out_of_order", "9:up 3:down:1:2\n\t4:key:esc")

    write("score_history", "one_round", "\x00" + "20000:99.5;garbage;20001:80")
    write("score_history", "two_rounds", "\x01" + "19990:210.000000;19995:180.250000;")
    write("score_history", "future_day", "\x02" + "20001:50;20002:70;")
    write("score_history", "ten_rounds_odd", "\x03" + ";;-5:1e30;20001:nan;20000:-inf;2147483647:1")

    jump = [(0, 0, 240, 160), (1, 2, 240, 160), (341, 0, 240, 160), (360, 1, 240, 200), (380, 1, 240, 170),
            (480, 2, 240, 170)]
    write("jump_record", "clean_landing", jump_record(jump))
    write("jump_record", "tutorial_small_hill", jump_record([(0, 3, 0, 0)] + jump, hill=3, flags=1))
    write("jump_record", "tournament_no_touches", jump_record([], mode=2, flags=0))
    write("jump_record", "cut_short", jump_record(jump)[:30])
    write("jump_record", "wild_points", jump_record([(0, 0, -65536, 65536), (5, 1, 65536, -65536)]))

    write("atlas_description", "small", "# made by hand\natlas 1 sheet.png 256 160\n\n"
          "frame arrow.png 2 2 96 64\nframe bar.png 102 2 64 64\n")
    write("atlas_description", "edges", "atlas 1 a.png 16 16\nframe full.png 0 0 16 16\n"
          "frame past.png 1 0 16 16\nframe wrap.png 2147483647 0 1 1\nframe -1.png -1 0 4 4\n")
    write("atlas_description", "bad_lines", "atlas 1 a.png 8 8\nframe short.png 1 2 3\n"
          "sprite x.png 0 0 1 1\nframe extra.png 0 0 1 1 9\r\n")
    write("atlas_description", "no_header", "frame a.png 0 0 4 4\n")


if __name__ == "__main__":
    main()
