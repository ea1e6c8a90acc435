#!/usr/bin/env python3
"""Writes the game's sprite set (SVG) and its palette and nine-slice tables into assets/sprites/.

The set is generated so the ten colours, four head shapes and every variant stay in one
style; edit the drawing code here and run it again rather than editing the SVGs by hand.
Usage: make_sprites.py [OUTPUT_DIR]
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import pieces  # noqa: E402
from artkit import write  # noqa: E402
from palette import COLORS, PATTERN_TEXT, SHAPES, mark_colour, outline_colour  # noqa: E402


FOLDERS = ["screw", "board", "box", "blocker", "booster", "item", "ui", "bg", "fx", "rewards", "chests", "features", "sale"]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(HERE, "..", "..", "assets", "sprites"))
    written = []
    # Start from empty folders so a renamed or dropped sprite leaves no stale file behind.
    for sub in FOLDERS:
        folder = os.path.join(root, sub)
        if os.path.isdir(folder):
            for name in os.listdir(folder):
                if name.endswith(".svg"):
                    os.remove(os.path.join(folder, name))

    for shape in SHAPES:
        for name, hexcol, kind in COLORS:
            written.append(write(root, "screw/screw_%s_%s.svg" % (shape, name), pieces.screw(shape, hexcol, kind)))

    written.append(write(root, "board/hole_bar.svg", pieces.bar_hole()))
    written.append(write(root, "board/slot_holding.svg", pieces.holding_slot()))
    written.append(write(root, "box/slot_box.svg", pieces.box_slot()))
    for shape in SHAPES[1:]:
        written.append(write(root, "box/slot_mark_%s.svg" % shape, pieces.shape_icon(shape)))
    written.append(write(root, "box/box_body.svg", pieces.box("#E6E6E6", "dots", neutral=True)))
    written.append(write(root, "box/box_lid.svg", pieces.box_lid("#E6E6E6")))
    for name, hexcol, kind in COLORS:
        written.append(write(root, "box/box_%s.svg" % name, pieces.box(hexcol, kind)))
        written.append(write(root, "box/box_lid_%s.svg" % name, pieces.box_lid(hexcol)))

    nine = {}
    for mod in extra_modules():
        written += mod.make(root, nine)

    palette = {
        "colors": [
            {
                "id": i,
                "name": name,
                "hex": hexcol,
                "mark": mark_colour(hexcol),
                "outline": outline_colour(hexcol),
                "pattern": kind,
                "patternText": PATTERN_TEXT[kind],
            }
            for i, (name, hexcol, kind) in enumerate(COLORS)
        ],
        "shapes": [{"id": i, "name": s} for i, s in enumerate(SHAPES)],
    }
    with open(os.path.join(root, "palette.json"), "w", encoding="utf-8") as f:
        json.dump(palette, f, indent=2)
        f.write("\n")
    for name in ["body"] + [c[0] for c in COLORS]:
        nine["box/box_%s" % name] = [pieces.BOX_SIDE, pieces.BOX_BOTTOM, pieces.BOX_SIDE, pieces.BOX_TOP]
    for name in [""] + ["_" + c[0] for c in COLORS]:
        nine["box/box_lid%s" % name] = [pieces.BOX_SIDE, 56, pieces.BOX_SIDE, 56]
    with open(os.path.join(root, "nine-slice.json"), "w", encoding="utf-8") as f:
        f.write("{\n" + ",\n".join('  "%s": [%s]' % (k, ", ".join("%g" % v for v in nine[k])) for k in sorted(nine)) + "\n}\n")
    print("%d sprites written to %s" % (len(written), root))


def extra_modules():
    mods = []
    for name in ("blockers", "items", "ui", "specials", "fx", "rewards", "sale"):
        if os.path.exists(os.path.join(HERE, name + ".py")):
            mods.append(__import__(name))
    return mods


if __name__ == "__main__":
    main()
