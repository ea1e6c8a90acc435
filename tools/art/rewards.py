"""Reward, chest and feature pictures of the game's tables: a small icon and a big one for each.

The big pictures are the small one on a soft light burst, drawn larger in the popups that
announce a reward or a new feature. Feature icons put a blocker on a screw, as the board shows it.
"""

import math
import re

import blockers
import items
import pieces
from artkit import OUTLINE, Doc, el, fmt, group, poly_path, rounded_poly_path, shade, star_points, tint, write
from palette import COLORS

GOLD = items.GOLD
RED = "#E53935"
COLOUR = {name: hexcol for name, hexcol, _ in COLORS}
KIND = {name: kind for name, _, kind in COLORS}

_place_count = [0]


def place(d, part, x=0, y=0, scale=1.0, rotate=0):
    """Draws another document into d at (x, y), scaled and turned about its centre; its ids are renamed."""
    _place_count[0] += 1
    prefix = "p%d_" % _place_count[0]

    def rename(text):
        text = re.sub(r'id="([^"]+)"', lambda m: 'id="%s%s"' % (prefix, m.group(1)), text)
        return re.sub(r"url\(#([^)]+)\)", lambda m: "url(#%s%s)" % (prefix, m.group(1)), text)

    d.defs.extend(rename(x_) for x_ in part.defs)
    t = "translate(%s %s) scale(%s)" % (fmt(x), fmt(y), fmt(scale))
    if rotate:
        t += " rotate(%s %s %s)" % (fmt(rotate), fmt(part.w / 2), fmt(part.h / 2))
    d.add(group([rename(b) for b in part.body], transform=t))


def burst(d, colour):
    """The big pictures' backdrop: a soft glow with rays."""
    glow = d.rgrad([(0, tint(colour, 0.75), 0.95), (0.6, tint(colour, 0.4), 0.45), (1, colour, 0)])
    rays = []
    for i in range(12):
        a = math.radians(i * 30)
        b = math.radians(i * 30 + 12)
        rays.append(el("path", d=poly_path([(64, 64), (64 + 64 * math.cos(a), 64 + 64 * math.sin(a)), (64 + 64 * math.cos(b), 64 + 64 * math.sin(b))]), fill="#FFFFFF", opacity=0.22))
    d.add(el("circle", cx=64, cy=64, r=64, fill=glow))
    d.add(group(rays))


def big(small, colour):
    d = Doc(128, 128)
    burst(d, colour)
    place(d, small, 14, 12, 0.78)
    return d


# ---------------------------------------------------------------- rewards


def coin_pile():
    d = Doc(128, 128)
    items.ground(d, rx=52)
    for x, y, s in ((4, 40, 0.62), (46, 40, 0.62), (24, 8, 0.7)):
        place(d, items.coin(), x, y, s)
    return d


def no_ads():
    """A screen with a play mark, struck through: no more ads."""
    d = Doc(128, 128)
    items.ground(d, rx=44)
    screen = d.vgrad([(0, "#5B6B82"), (1, "#2E3A4C")])
    d.add(el("rect", x=16, y=26, width=96, height=68, rx=12, fill=screen, stroke="#1E2633", stroke_width=OUTLINE))
    d.add(el("rect", x=50, y=94, width=28, height=10, fill="#3A475A"))
    d.add(el("rect", x=38, y=102, width=52, height=8, rx=4, fill="#3A475A", stroke="#1E2633", stroke_width=2))
    d.add(el("path", d=poly_path([(54, 44), (82, 60), (54, 76)]), fill="#FFFFFF", opacity=0.9))
    d.add(el("circle", cx=64, cy=60, r=44, fill="none", stroke=shade(RED, 0.35), stroke_width=15))
    d.add(el("circle", cx=64, cy=60, r=44, fill="none", stroke=RED, stroke_width=10))
    d.add(el("line", x1=33, y1=29, x2=95, y2=91, stroke=shade(RED, 0.35), stroke_width=15, stroke_linecap="round"))
    d.add(el("line", x1=33, y1=29, x2=95, y2=91, stroke=RED, stroke_width=10, stroke_linecap="round"))
    return d


PACKS = ["#3FA34D", "#2E73D9", "#8A3FC7", "#E0671B", "#D6332E"]


def card_pack(n):
    """A sealed pack of collection cards; the tier shows in its colour and its stars."""
    col = PACKS[n - 1]
    d = Doc(128, 128)
    items.ground(d, rx=42)
    line = shade(col, 0.5)
    for dx, rot in ((-14, -12), (14, 12)):
        d.add(el("rect", x=40 + dx, y=20, width=48, height=72, rx=8, fill="#F5F0E6", stroke="#8E8472", stroke_width=3, transform="rotate(%d 64 60)" % rot))
    fill = d.vgrad([(0, tint(col, 0.3)), (1, shade(col, 0.2))])
    d.add(el("path", d="M30 20 L98 20 L94 30 L98 40 L98 100 L94 110 L34 110 L30 100 L30 40 L34 30 Z", fill=fill, stroke=line, stroke_width=OUTLINE, stroke_linejoin="round"))
    d.add(el("rect", x=30, y=30, width=68, height=8, fill=shade(col, 0.25)))
    d.add(el("rect", x=30, y=92, width=68, height=8, fill=shade(col, 0.25)))
    spots = {1: [(64, 65)], 2: [(50, 65), (78, 65)], 3: [(46, 72), (64, 56), (82, 72)], 4: [(50, 54), (78, 54), (50, 78), (78, 78)], 5: [(46, 52), (82, 52), (64, 66), (46, 80), (82, 80)]}[n]
    r = 13 if n <= 2 else 10.5
    for x, y in spots:
        d.add(el("path", d=rounded_poly_path(star_points(x, y, r, r * 0.45), 1.2), fill=tint(GOLD, 0.15), stroke=shade(GOLD, 0.5), stroke_width=2.2, stroke_linejoin="round"))
    d.add(el("path", d="M38 44 L38 84", stroke="#FFFFFF", stroke_width=4, stroke_linecap="round", opacity=0.35))
    return d


# ---------------------------------------------------------------- chests


def chest_open(name):
    """The chest with its lid thrown back and light pouring out."""
    body_col, metal, gem = items.CHESTS[name]
    d = Doc(128, 128)
    line = shade(body_col, 0.55)
    mline = shade(metal, 0.5)
    body = d.vgrad([(0, tint(body_col, 0.15)), (1, shade(body_col, 0.25))])
    lid = d.vgrad([(0, shade(body_col, 0.15)), (1, tint(body_col, 0.2))])
    mfill = d.vgrad([(0, tint(metal, 0.35)), (1, shade(metal, 0.2))])
    light = d.vgrad([(0, "#FFF6C8", 0), (1, "#FFE27A", 0.95)])
    items.ground(d, rx=50)
    # The lid stands open behind the body, seen from inside.
    d.add(el("path", d="M14 58 L20 14 Q22 6 30 6 L98 6 Q106 6 108 14 L114 58 Z", fill=lid, stroke=line, stroke_width=OUTLINE, stroke_linejoin="round"))
    for x in (28, 88):
        d.add(el("path", d=poly_path([(x, 6), (x + 12, 6), (x + 13, 58), (x - 1, 58)]), fill=mfill, stroke=mline, stroke_width=2.5))
    d.add(el("path", d="M22 62 L8 20 L120 20 L106 62 Z", fill=light))
    d.add(el("rect", x=12, y=56, width=104, height=58, rx=10, fill=body, stroke=line, stroke_width=OUTLINE))
    d.add(el("ellipse", cx=64, cy=60, rx=50, ry=7, fill="#FFE9A0", stroke=shade(body_col, 0.4), stroke_width=2.5))
    for x in (24, 92):
        d.add(el("rect", x=x, y=56, width=12, height=58, fill=mfill, stroke=mline, stroke_width=2.5))
    d.add(el("rect", x=50, y=64, width=28, height=22, rx=6, fill=mfill, stroke=mline, stroke_width=3))
    for x, y, s in ((40, 44, 7), (86, 38, 6), (64, 30, 9)):
        d.add(el("path", d=rounded_poly_path(star_points(x, y, s, s * 0.35, n=4), 0.8), fill="#FFFFFF", opacity=0.9))
    if gem:
        d.add(el("path", d=poly_path([(64, 92), (70, 99), (64, 108), (58, 99)]), fill=gem, stroke=shade(gem, 0.5), stroke_width=2, stroke_linejoin="round"))
    return d


# ---------------------------------------------------------------- features


def screw_doc(colour="blue", shape="phillips"):
    return pieces.screw(shape, COLOUR[colour], KIND[colour])


def feature(name):
    d = Doc(128, 128)
    if name == "rope":
        place(d, screw_doc("green"), 0, 24, 0.55)
        place(d, screw_doc("green"), 58, 24, 0.55)
        seg = blockers.rope_segment()
        place(d, seg, 30, 52, 1.0)
        place(d, seg, 8, 52, 0.45)
    elif name == "ice":
        place(d, screw_doc("cyan"), 16, 16, 0.75)
        place(d, blockers.ice(1), 8, 8, 0.875)
    elif name == "shutter":
        place(d, screw_doc("purple"), 20, 20, 0.69)
        place(d, blockers.shutter(True), 8, 8, 0.875)
    elif name == "bomb":
        place(d, blockers.bomb(COLOUR["red"], KIND["red"]), 0, 0, 1.0)
    elif name == "key_lock":
        place(d, blockers.lock(), 0, 6, 0.8)
        place(d, blockers.key(), 44, 52, 0.6)
    elif name == "chain":
        place(d, screw_doc("yellow"), 22, 22, 0.66)
        place(d, blockers.chain_holder(), 12, 12, 0.81)
        link = blockers.chain_link()
        place(d, link, 80, 12, 0.7, rotate=-40)
        place(d, link, 4, 86, 0.7, rotate=-40)
    elif name == "swap":
        place(d, screw_doc("red"), 0, 30, 0.5)
        place(d, screw_doc("blue"), 64, 30, 0.5)
        place(d, blockers.swap_wire(), 40, 54, 0.75)
        place(d, blockers.swap_wire_end(), 40, 40, 0.75)
    return d


FEATURES = {
    "rope": "#D9A35B",
    "ice": "#9EE6FF",
    "shutter": "#A9B4C2",
    "bomb": "#F2384F",
    "key_lock": GOLD,
    "chain": "#A9B4C2",
    "swap": "#E08A3C",
}


def make(root, nine):
    out = []
    rewards = {
        "coin": (items.coin(), coin_pile(), GOLD),
        "heart_unlimited": (items.heart(True), items.heart(True), items.HEART),
        "no_ads": (no_ads(), no_ads(), RED),
    }
    for n in range(1, 6):
        rewards["card_pack_%d" % n] = (card_pack(n), card_pack(n), PACKS[n - 1])
    for name, (small, large, colour) in rewards.items():
        out.append(write(root, "rewards/%s.svg" % name, small))
        out.append(write(root, "rewards/%s_big.svg" % name, big(large, colour)))
    for name in items.CHESTS:
        out.append(write(root, "chests/%s_close.svg" % name, items.chest(name)))
        out.append(write(root, "chests/%s_open.svg" % name, chest_open(name)))
    for name, colour in FEATURES.items():
        out.append(write(root, "features/%s.svg" % name, feature(name)))
        out.append(write(root, "features/%s_big.svg" % name, big(feature(name), colour)))
    return out
