#!/usr/bin/python3
"""Cuts the faces the game needs for Japanese, Korean and Simplified Chinese out of Debian's Noto Sans CJK Bold.

Each face keeps only the characters its language's table (resources/text/TAG.txt) uses and the game's
typeface lacks, and a small fourth face holds the characters of the languages' own names (for the settings'
list of languages, whatever the language in use). Outlines stay CFF, without hinting or layout tables: the
game draws glyphs one by one. Run by the build (tools/fonts/CMakeLists.txt); needs python3-fonttools.
"""
import argparse
import re
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

# The collection's faces, in the order Debian's NotoSansCJK-Bold.ttc holds them.
FACES = {"ja": "Noto Sans CJK JP Bold", "ko": "Noto Sans CJK KR Bold", "zh-Hans": "Noto Sans CJK SC Bold"}
NAMES_FACE = "Noto Sans CJK SC Bold"


def table_text(path):
    """Every character the game draws of a table's texts (keys, comments and escapes left out, and the web
    page's own words, keys "web.", which the browser draws)."""
    chars = set()
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if not line or line.startswith("#") or "=" not in line:
            continue
        key, text = line.split("=", 1)
        if key.strip().startswith("web."):
            continue
        chars.update(text.strip().replace("\\n", "").replace("\\s", " ").replace("\\\\", "\\"))
    return chars


def own_names(language_source):
    """Each language's name in its own words, by tag, from the game's table of languages."""
    names = re.findall(r'Language\{"([^"]+)", "([^"]+)"', language_source.read_text(encoding="utf-8"))
    if len(names) < 13:
        sys.exit(f"{language_source}: expected the table of languages, found {len(names)} entries")
    return dict(names)


def face_named(collection, full_name):
    for font in collection.fonts:
        if font["name"].getDebugName(4) == full_name:
            return font
    sys.exit(f"no face '{full_name}' in the collection")


def cut(font, chars, out):
    options = subset.Options()
    options.layout_features = []
    options.hinting = False
    options.desubroutinize = True
    options.notdef_outline = True
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]  # the copyright and the licence stay with the glyphs
    options.drop_tables += ["GSUB", "GPOS", "GDEF", "BASE", "JSTF", "VORG", "vhea", "vmtx", "DSIG", "meta"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in chars))
    subsetter.subset(font)
    font.save(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--collection", required=True, help="NotoSansCJK-Bold.ttc")
    parser.add_argument("--typeface", required=True, help="the game's own typeface, whose characters are left out")
    parser.add_argument("--texts", required=True, help="the folder of text tables")
    parser.add_argument("--languages", required=True, help="src/platform/text/language.cpp, for the own names")
    parser.add_argument("--out", required=True, help="folder for NotoSansCJK-Bold-TAG.otf")
    args = parser.parse_args()
    covered = set(chr(c) for c in TTFont(args.typeface).getBestCmap())
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    names = own_names(Path(args.languages))
    for tag, face in FACES.items():
        # The settings name the language in use in its own words, which its texts may not hold.
        chars = (table_text(Path(args.texts) / f"{tag}.txt") | set(names[tag])) - covered
        cut(face_named(TTCollection(args.collection), face), chars, out / f"NotoSansCJK-Bold-{tag}.otf")
    names = set("".join(names.values())) - covered
    cut(face_named(TTCollection(args.collection), NAMES_FACE), names, out / "NotoSansCJK-Bold-names.otf")


if __name__ == "__main__":
    main()
