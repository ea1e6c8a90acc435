#!/usr/bin/env python3
"""Writes the pictures of the lucky wheel, the daily reward and the welcome-back gift into assets/sprites/extra/.

Kept apart from make_sprites.py (which clears its own folders): run this one again after editing it.
Usage: extra_events.py [OUTPUT_DIR]
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from artkit import Doc, circle_path, el, group, poly_path, shade, star_points, tint, write  # noqa: E402

WEDGES = ["#FFB300", "#E53935", "#43A047", "#1E88E5", "#FFB300", "#8E24AA", "#43A047", "#FB8C00"]
SUPER_WEDGES = ["#8E24AA", "#FFD54F", "#6A1B9A", "#FFCA28", "#7B1FA2", "#FFD54F", "#6A1B9A", "#FFB300"]


def wheel(colours, rim):
    """Eight wedges; slot i is centred at 22.5 + 45 i degrees counter-clockwise from the top."""
    d = Doc(512, 512)
    c, r = 256, 230
    d.add(el("circle", cx=c, cy=c + 8, r=r + 22, fill="#000000", opacity=0.25))
    d.add(el("circle", cx=c, cy=c, r=r + 22, fill=shade(rim, 0.25)))
    d.add(el("circle", cx=c, cy=c, r=r + 14, fill=rim))
    wedges = []
    for i, col in enumerate(colours):
        # Screen y points down, so counter-clockwise from the top is a decreasing maths angle... mirrored here.
        a0 = math.radians(90 + i * 45)
        a1 = math.radians(90 + (i + 1) * 45)
        p0 = (c + r * math.cos(a0), c - r * math.sin(a0))
        p1 = (c + r * math.cos(a1), c - r * math.sin(a1))
        grad = d.rgrad([(0, tint(col, 0.35), 1), (1, col, 1)])
        wedges.append(el("path", d="M %d %d L %.1f %.1f A %d %d 0 0 0 %.1f %.1f Z" % (c, c, p0[0], p0[1], r, r, p1[0], p1[1]),
                         fill=grad, stroke=shade(col, 0.3), **{"stroke-width": 3}))
    d.add(group(wedges))
    for i in range(16):
        a = math.radians(i * 22.5)
        d.add(el("circle", cx=c + (r + 8) * math.cos(a), cy=c + (r + 8) * math.sin(a), r=6, fill="#FFF8E1"))
    d.add(el("circle", cx=c, cy=c, r=46, fill=shade(rim, 0.2)))
    d.add(el("circle", cx=c, cy=c, r=38, fill=d.rgrad([(0, tint(rim, 0.6), 1), (1, rim, 1)])))
    d.add(el("path", d=poly_path(star_points(c, c, 26, 11)), fill="#FFFFFF", opacity=0.9))
    return d


def pointer():
    d = Doc(128, 160)
    d.add(el("path", d=poly_path([(64, 156), (16, 52), (112, 52)]), fill="#000000", opacity=0.25, transform="translate(0 6)"))
    d.add(el("path", d=poly_path([(64, 150), (18, 50), (110, 50)]), fill="#E53935", stroke="#8E1B18", **{"stroke-width": 5}))
    d.add(el("circle", cx=64, cy=50, r=40, fill="#FFD54F", stroke="#B8860B", **{"stroke-width": 5}))
    d.add(el("circle", cx=64, cy=50, r=16, fill="#FFF8E1"))
    return d


def wheel_icon():
    d = Doc(128, 128)
    small = wheel(WEDGES, "#FFD54F")
    d.defs.extend(small.defs)
    d.add(group(small.body, transform="scale(0.25)"))
    d.add(el("path", d=poly_path([(64, 30), (52, 4), (76, 4)]), fill="#E53935", stroke="#8E1B18", **{"stroke-width": 3}))
    return d


def gift(colour, ribbon):
    d = Doc(128, 128)
    d.add(el("rect", x=18, y=54, width=92, height=66, rx=8, fill=colour, stroke=shade(colour, 0.35), **{"stroke-width": 4}))
    d.add(el("rect", x=12, y=38, width=104, height=24, rx=6, fill=tint(colour, 0.15), stroke=shade(colour, 0.35), **{"stroke-width": 4}))
    d.add(el("rect", x=56, y=38, width=16, height=82, fill=ribbon))
    d.add(el("path", d="M 64 38 C 40 10 20 30 44 38 Z M 64 38 C 88 10 108 30 84 38 Z", fill=ribbon, stroke=shade(ribbon, 0.3), **{"stroke-width": 3}))
    return d


def done_mark():
    d = Doc(128, 128)
    d.add(el("circle", cx=64, cy=64, r=56, fill="#43A047", stroke="#1B5E20", **{"stroke-width": 5}))
    d.add(el("path", d="M 36 66 L 56 86 L 94 44", fill="none", stroke="#FFFFFF", **{"stroke-width": 14, "stroke-linecap": "round", "stroke-linejoin": "round"}))
    return d


def glow():
    d = Doc(256, 256)
    d.add(el("circle", cx=128, cy=128, r=128, fill=d.rgrad([(0, "#FFF59D", 0.9), (0.55, "#FFD54F", 0.45), (1, "#FFB300", 0)])))
    return d


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(HERE, "..", "..", "assets", "sprites"))
    write(root, "extra/lucky_wheel.svg", wheel(WEDGES, "#FFD54F"))
    write(root, "extra/lucky_wheel_super.svg", wheel(SUPER_WEDGES, "#CE93D8"))
    write(root, "extra/wheel_pointer.svg", pointer())
    write(root, "extra/lucky_wheel_icon.svg", wheel_icon())
    write(root, "extra/daily_gift.svg", gift("#1E88E5", "#FFD54F"))
    write(root, "extra/daily_gift_free.svg", gift("#43A047", "#E53935"))
    write(root, "extra/gift_done.svg", done_mark())
    write(root, "extra/glow.svg", glow())


if __name__ == "__main__":
    main()
