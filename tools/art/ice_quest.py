#!/usr/bin/env python3
"""Writes the ice quest's pictures into assets/sprites/ice_quest/: the ice box, the start floe, the goal flag,
the splash, the home icon and the players' avatars (round screw-head faces in the game's palette).

Kept apart from make_sprites.py (which clears its own folders): run this one again after editing it.
Usage: ice_quest.py [OUTPUT_DIR]
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from artkit import Doc, el, poly_path, shade, star_points, tint, write  # noqa: E402

ICE = "#B3E5FC"
ICE_EDGE = "#4FC3F7"
AVATARS = ["#43A047", "#00ACC1", "#FDD835", "#1E88E5", "#9575CD", "#E53935", "#EC407A", "#8E24AA", "#FB8C00", "#78909C"]


def ice_block(w, h, top):
    """A slab of ice seen a little from above: a lit top face, a darker front and a few glints."""
    d = Doc(w, h)
    front = h - top
    d.add(el("ellipse", cx=w / 2, cy=h - 8, rx=w * 0.46, ry=8, fill="#0D47A1", opacity=0.25))
    d.add(el("rect", x=6, y=top * 0.5, width=w - 12, height=front, rx=18, fill=d.vgrad([(0, ICE_EDGE, 1), (1, shade(ICE_EDGE, 0.35), 1)]),
             stroke=shade(ICE_EDGE, 0.45), **{"stroke-width": 4}))
    d.add(el("rect", x=6, y=4, width=w - 12, height=top, rx=18, fill=d.vgrad([(0, "#FFFFFF", 1), (1, ICE, 1)]),
             stroke=shade(ICE_EDGE, 0.25), **{"stroke-width": 4}))
    d.add(el("path", d="M %d %d L %d %d" % (w * 0.2, top * 0.35, w * 0.38, top * 0.35), stroke="#FFFFFF", **{"stroke-width": 6, "stroke-linecap": "round"}))
    d.add(el("path", d="M %d %d L %d %d" % (w * 0.7, top + front * 0.3, w * 0.78, top + front * 0.55), stroke=tint(ICE_EDGE, 0.6), opacity=0.8,
             **{"stroke-width": 5, "stroke-linecap": "round"}))
    return d


def goal():
    d = Doc(240, 200)
    d.add(el("ellipse", cx=120, cy=178, rx=100, ry=18, fill="#0D47A1", opacity=0.25))
    d.add(el("ellipse", cx=120, cy=168, rx=100, ry=24, fill=ICE, stroke=shade(ICE_EDGE, 0.3), **{"stroke-width": 4}))
    d.add(el("rect", x=114, y=24, width=12, height=146, rx=6, fill="#8D6E63", stroke="#4E342E", **{"stroke-width": 3}))
    d.add(el("path", d=poly_path([(126, 28), (206, 52), (126, 80)]), fill="#E53935", stroke="#B71C1C", **{"stroke-width": 4, "stroke-linejoin": "round"}))
    d.add(el("path", d=poly_path(star_points(150, 54, 13, 6)), fill="#FFD54F"))
    d.add(el("circle", cx=120, cy=22, r=10, fill="#FFD54F", stroke="#F9A825", **{"stroke-width": 3}))
    return d


def splash():
    d = Doc(220, 90)
    d.add(el("ellipse", cx=110, cy=55, rx=104, ry=28, fill="#E1F5FE", opacity=0.85))
    for x, y, r in ((40, 30, 10), (78, 18, 8), (140, 16, 9), (182, 32, 11), (110, 10, 6)):
        d.add(el("circle", cx=x, cy=y, r=r, fill="#FFFFFF", opacity=0.9))
    return d


def avatar(colour, face=True):
    """A round screw head with a face: the game's players as little screws."""
    d = Doc(128, 128)
    d.add(el("circle", cx=64, cy=68, r=58, fill="#000000", opacity=0.2))
    d.add(el("circle", cx=64, cy=62, r=58, fill=d.rgrad([(0, tint(colour, 0.45), 1), (1, colour, 1)]), stroke=shade(colour, 0.35), **{"stroke-width": 5}))
    d.add(el("path", d="M 40 30 A 34 34 0 0 1 88 30", fill="none", stroke="#FFFFFF", opacity=0.55, **{"stroke-width": 7, "stroke-linecap": "round"}))
    if face:
        d.add(el("path", d="M 64 14 L 64 30", stroke=shade(colour, 0.4), **{"stroke-width": 6, "stroke-linecap": "round"}))
        for x in (46, 82):
            d.add(el("ellipse", cx=x, cy=58, rx=9, ry=11, fill="#FFFFFF"))
            d.add(el("circle", cx=x + 2, cy=60, r=5, fill="#263238"))
        d.add(el("path", d="M 46 82 Q 64 96 82 82", fill="none", stroke="#263238", **{"stroke-width": 5, "stroke-linecap": "round"}))
        for x in (34, 94):
            d.add(el("circle", cx=x, cy=76, r=7, fill="#FF8A80", opacity=0.6))
    return d


def icon():
    d = ice_block(160, 140, 70)
    d.add(el("path", d=poly_path(star_points(80, 40, 26, 11, n=6)), fill="#FFFFFF", stroke=ICE_EDGE, **{"stroke-width": 3}))
    return d


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(HERE, "..", "..", "assets", "sprites"))
    write(root, "ice_quest/ice_box.svg", ice_block(150, 110, 54))
    write(root, "ice_quest/ice_platform.svg", ice_block(330, 150, 80))
    write(root, "ice_quest/ice_goal.svg", goal())
    write(root, "ice_quest/splash.svg", splash())
    write(root, "ice_quest/ice_icon.svg", icon())
    # The player's own avatar carries the initial, so it has no face of its own.
    write(root, "ice_quest/avatar_player.svg", avatar("#FFB300", face=False))
    for i, colour in enumerate(AVATARS):
        write(root, "ice_quest/avatar_%d.svg" % (i + 1), avatar(colour))


if __name__ == "__main__":
    main()
