#!/usr/bin/python3
"""Cuts the CJK faces down to the characters the catalogues use, so the game (and above all the
browser's download) carries a few hundred glyphs rather than the tens of thousands of the full
collection. Run by the build: subset_fonts.py OUT_DIR COLLECTION CATALOGUE_DIR.

Each face of the collection is cut to every catalogue's characters, so a Chinese text shown
while the game runs in Japanese (a name, say) still finds its glyphs; Japanese texts draw with
the Japanese face, the others with the Simplified Chinese one.
"""
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

# Face index in Debian's NotoSansCJK-Regular.ttc, and the file each becomes.
FACES = {"cjk-jp.otf": "Noto Sans CJK JP", "cjk-sc.otf": "Noto Sans CJK SC"}


def catalogue_text(folder):
    chars = set()
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".po"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            for line in f:
                line = line.strip()
                if line.startswith("#"):
                    continue
                for quoted in re.findall(r'"((?:[^"\\]|\\.)*)"', line):
                    chars.update(quoted)
    # The full-width and CJK forms only: Latin, Cyrillic and digits come from the text's own face.
    return "".join(sorted(c for c in chars if ord(c) >= 0x2E80 or 0x3000 <= ord(c) <= 0x303F))


def main():
    out, collection, catalogues = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    text = catalogue_text(catalogues)
    fonts = TTCollection(collection).fonts
    for file, family in FACES.items():
        index = next(i for i, f in enumerate(fonts) if f["name"].getDebugName(1) == family)
        options = subset.Options()
        options.font_number = index
        options.hinting = False
        options.desubroutinize = True
        # The features HarfBuzz applies to horizontal text; vertical forms and the alternates it
        # never asks for would only add to the download.
        options.layout_features = ["ccmp", "locl", "kern", "liga", "calt", "mark", "mkmk"]
        options.notdef_outline = True
        font = subset.load_font(collection, options)
        sub = subset.Subsetter(options)
        sub.populate(text=text)
        sub.subset(font)
        tmp = os.path.join(out, file + ".tmp")
        subset.save_font(font, tmp, options)
        os.replace(tmp, os.path.join(out, file))
    print(f"fonts: {len(text)} CJK characters into {', '.join(FACES)}")


if __name__ == "__main__":
    main()
