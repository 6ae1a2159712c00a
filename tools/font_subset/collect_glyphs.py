#!/usr/bin/env python3
"""Writes every character the game's own texts use, for the font subset the game ships.

Usage: collect_glyphs.py OUT.txt DIR...

Reads the sources and text resources under the given folders (C++ sources and headers, JSON,
XML and text files) and writes the distinct characters outside plain ASCII, plus all of
printable ASCII and the common full-width punctuation, to OUT.txt. A character the subset
lacks (a player's typed text) is drawn from the full system font at run time.
"""
import os
import sys

EXTENSIONS = {".cpp", ".h", ".json", ".xml", ".txt"}
ALWAYS = "".join(chr(c) for c in range(0x20, 0x7F)) + "，。！？：；、（）【】《》“”‘’…—·～￥％＋－×÷０１２３４５６７８９"


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    out, roots = argv[1], argv[2:]
    chars = set(ALWAYS)
    for root in roots:
        for folder, _, files in os.walk(root):
            for name in files:
                if os.path.splitext(name)[1] not in EXTENSIONS:
                    continue
                with open(os.path.join(folder, name), encoding="utf-8", errors="ignore") as f:
                    chars.update(c for c in f.read() if ord(c) > 0x7F and c.isprintable())
    text = "".join(sorted(chars))
    # Only rewrite when the set changed, so the font is not rebuilt on every source edit.
    try:
        with open(out, encoding="utf-8") as f:
            if f.read() == text:
                return 0
    except OSError:
        pass
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
