"""Blocker art: ice and its cracks, shutter, bomb, lock and key, rope, chain, swap wire."""

import math

from artkit import OUTLINE, Doc, el, fmt, group, poly_path, regular_points, shade, tint, write
from palette import COLORS, outline_colour
from pieces import annulus_clip, pattern
from palette import mark_colour

ICE = "#9EE6FF"
STEEL = "#A9B4C2"
GOLD = "#F6C12E"

CRACKS = [
    # One more branch per thaw step; each list is added to the ones before it.
    [[(64, 10), (58, 34), (68, 52), (60, 70)]],
    [[(60, 70), (40, 86), (30, 112)], [(68, 52), (94, 46), (116, 30)]],
    [[(60, 70), (78, 96), (86, 118)], [(58, 34), (30, 30), (12, 44)], [(40, 86), (14, 80)], [(94, 46), (104, 70), (118, 80)]],
]


def ice(step):
    d = Doc(128, 128)
    body = d.vgrad([(0, tint(ICE, 0.5), 0.8), (0.6, ICE, 0.6), (1, shade(ICE, 0.15), 0.72)], x2=0.4)
    d.add(el("rect", x=6, y=6, width=116, height=116, rx=22, fill=body, stroke=shade(ICE, 0.35), stroke_width=OUTLINE))
    d.add(el("path", d="M18 30 Q20 18 32 16 L60 16 L22 54 Z", fill="#FFFFFF", opacity=0.55))
    d.add(el("path", d="M104 84 L104 100 Q104 110 94 110 L76 110 Z", fill="#FFFFFF", opacity=0.4))
    d.add(el("path", d="M40 100 L100 40", stroke="#FFFFFF", stroke_width=5, stroke_linecap="round", opacity=0.35))
    for s in range(step):
        for line in CRACKS[s]:
            d.add(el("path", d=poly_path(line, close=False), fill="none", stroke="#FFFFFF", stroke_width=6, stroke_linejoin="round", stroke_linecap="round", opacity=0.9))
            d.add(el("path", d=poly_path(line, close=False), fill="none", stroke=shade(ICE, 0.45), stroke_width=2.5, stroke_linejoin="round", stroke_linecap="round"))
    return d


def shutter(open_):
    """An iris of six blades in a steel ring; open shows only the ring and blade tips."""
    d = Doc(128, 128)
    cx, cy = 64.0, 64.0
    ring = d.vgrad([(0, tint(STEEL, 0.45)), (1, shade(STEEL, 0.3))])
    d.add(el("circle", cx=cx, cy=cy + 4, r=60, fill="#000000", opacity=0.2))
    if open_:
        d.add(el("path", d="M4 64 a60 60 0 1 0 120 0 a60 60 0 1 0 -120 0 Z M18 64 a46 46 0 1 1 92 0 a46 46 0 1 1 -92 0 Z", fill=ring, fill_rule="evenodd", stroke=shade(STEEL, 0.5), stroke_width=OUTLINE))
        for i in range(6):
            a = math.radians(-90 + i * 60)
            d.add(el("circle", cx=cx + 53 * math.cos(a), cy=cy + 53 * math.sin(a), r=3.2, fill=shade(STEEL, 0.45)))
        return d
    d.add(el("circle", cx=cx, cy=cy, r=60, fill=ring, stroke=shade(STEEL, 0.5), stroke_width=OUTLINE))
    blade_a = tint(STEEL, 0.2)
    blade_b = shade(STEEL, 0.08)
    clip = d.clip(el("circle", cx=cx, cy=cy, r=47))
    blades = []
    for i in range(6):
        a = -90 + i * 60
        # Each blade is a wedge from the centre, swept a little so the iris looks twisted.
        p = [(cx, cy)]
        for t in range(0, 11):
            ang = math.radians(a + t * 6.2)
            r = 60
            p.append((cx + r * math.cos(ang), cy + r * math.sin(ang)))
        blades.append(el("path", d=poly_path(p), fill=blade_a if i % 2 == 0 else blade_b, stroke=shade(STEEL, 0.45), stroke_width=2.2, stroke_linejoin="round"))
        e = math.radians(a)
        blades.append(el("line", x1=cx, y1=cy, x2=cx + 60 * math.cos(e), y2=cy + 60 * math.sin(e), stroke="#FFFFFF", stroke_width=1.5, opacity=0.5))
    d.add(group(blades, clip_path=clip))
    d.add(el("circle", cx=cx, cy=cy, r=47, fill="none", stroke=shade(STEEL, 0.5), stroke_width=3))
    d.add(el("circle", cx=cx, cy=cy, r=5, fill=shade(STEEL, 0.5)))
    for i in range(6):
        a = math.radians(-60 + i * 60)
        d.add(el("circle", cx=cx + 53.5 * math.cos(a), cy=cy + 53.5 * math.sin(a), r=3.2, fill=shade(STEEL, 0.45)))
    d.add('<ellipse cx="46" cy="26" rx="22" ry="8" fill="#FFFFFF" opacity="0.35" transform="rotate(-24 46 26)"/>')
    return d


def bomb(hexcol, kind):
    """A round bomb in the screw's colour; the light plate in the middle takes the counter."""
    d = Doc(128, 128)
    cx, cy, R = 62.0, 70.0, 48.0
    line = outline_colour(hexcol)
    body = d.rgrad([(0, tint(hexcol, 0.45)), (0.55, hexcol), (1, shade(hexcol, 0.35))], cx=0.38, cy=0.32, r=0.75)
    d.add(el("ellipse", cx=cx, cy=cy + R - 2, rx=R * 0.8, ry=7, fill="#000000", opacity=0.2))
    # Fuse and spark.
    d.add(el("path", d="M84 30 Q92 14 106 16", fill="none", stroke="#6B4A2B", stroke_width=6, stroke_linecap="round"))
    d.add(el("path", d=poly_path([(108, 4), (112, 12), (121, 10), (115, 17), (122, 24), (112, 22), (109, 31), (105, 22), (96, 22), (103, 16)]), fill="#FFD23A", stroke="#FF7A1A", stroke_width=2.5, stroke_linejoin="round"))
    d.add(el("circle", cx=cx, cy=cy, r=R, fill=body, stroke=line, stroke_width=OUTLINE))
    d.add(el("rect", x=74, y=20, width=22, height=16, rx=4, fill=tint(STEEL, 0.1), stroke=shade(STEEL, 0.55), stroke_width=3, transform="rotate(40 85 28)"))
    if kind:
        rin, rout = 31.0, R - 2
        d.add(group(pattern(kind, cx, cy, rin, rout, mark_colour(hexcol)), clip_path=annulus_clip(d, cx, cy, rin, rout), opacity=0.7))
    d.add(el("circle", cx=cx, cy=cy, r=28, fill="#FFF8E8", stroke=line, stroke_width=3))
    d.add(el("circle", cx=cx, cy=cy, r=23, fill="none", stroke="#000000", stroke_width=2, opacity=0.08))
    d.add('<ellipse cx="44" cy="40" rx="14" ry="7" fill="#FFFFFF" opacity="0.4" transform="rotate(-35 44 40)"/>')
    return d


def padlock(d, cx, cy, s, metal, body_col):
    """A padlock centred at (cx, cy), s = its body width."""
    line = shade(body_col, 0.5)
    fill = d.vgrad([(0, tint(body_col, 0.3)), (1, shade(body_col, 0.2))])
    w, h = s, s * 0.78
    top = cy - h * 0.2
    d.add(el("path", d="M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s" % (
        fmt(cx - w * 0.3), fmt(top + 2), fmt(cx - w * 0.3), fmt(top - h * 0.28), fmt(w * 0.3), fmt(w * 0.3), fmt(cx + w * 0.3), fmt(top - h * 0.28), fmt(cx + w * 0.3), fmt(top + 2)),
        fill="none", stroke=shade(metal, 0.45), stroke_width=s * 0.2, stroke_linecap="round"))
    d.add(el("path", d="M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s" % (
        fmt(cx - w * 0.3), fmt(top + 2), fmt(cx - w * 0.3), fmt(top - h * 0.28), fmt(w * 0.3), fmt(w * 0.3), fmt(cx + w * 0.3), fmt(top - h * 0.28), fmt(cx + w * 0.3), fmt(top + 2)),
        fill="none", stroke=metal, stroke_width=s * 0.12, stroke_linecap="round"))
    d.add(el("rect", x=cx - w / 2, y=top, width=w, height=h, rx=s * 0.16, fill=fill, stroke=line, stroke_width=OUTLINE))
    d.add(el("rect", x=cx - w / 2 + 7, y=top + 5, width=w - 14, height=5, rx=2.5, fill="#FFFFFF", opacity=0.4))
    kx, ky = cx, top + h * 0.48
    d.add(el("circle", cx=kx, cy=ky - s * 0.03, r=s * 0.09, fill=shade(body_col, 0.6)))
    d.add(el("rect", x=kx - s * 0.04, y=ky - s * 0.02, width=s * 0.08, height=s * 0.2, rx=s * 0.03, fill=shade(body_col, 0.6)))


def lock():
    d = Doc(128, 128)
    d.add(el("ellipse", cx=64, cy=118, rx=40, ry=6, fill="#000000", opacity=0.2))
    padlock(d, 64, 70, 80, STEEL, GOLD)
    return d


def key():
    d = Doc(128, 128)
    line = shade(GOLD, 0.5)
    fill = d.vgrad([(0, tint(GOLD, 0.35)), (1, shade(GOLD, 0.18))])
    g = [
        el("path", d="M46 64 L112 64 L112 78 L104 78 L104 88 L94 88 L94 78 L86 78 L86 86 L78 86 L78 78 L46 78 Z", fill=fill, stroke=line, stroke_width=OUTLINE, stroke_linejoin="round"),
        el("circle", cx=36, cy=70, r=26, fill=fill, stroke=line, stroke_width=OUTLINE),
        el("circle", cx=36, cy=70, r=10, fill=shade(GOLD, 0.55)),
        el("path", d="M20 58 A20 20 0 0 1 40 48", fill="none", stroke="#FFFFFF", stroke_width=5, stroke_linecap="round", opacity=0.5),
        el("rect", x=60, y=66, width=46, height=4, rx=2, fill="#FFFFFF", opacity=0.4),
    ]
    d.add(el("ellipse", cx=66, cy=110, rx=48, ry=6, fill="#000000", opacity=0.18))
    d.add(group(g, transform="rotate(-30 64 70)"))
    return d


def rope_segment():
    """Tiles along x: the strands line up at both ends."""
    d = Doc(64, 24)
    base = "#D9A35B"
    d.add(el("rect", x=0, y=3, width=64, height=18, rx=0, fill=base))
    for i in range(-1, 5):
        x = i * 16
        d.add(el("path", d="M%s 3 L%s 3 L%s 21 L%s 21 Z" % (fmt(x), fmt(x + 8), fmt(x + 16), fmt(x + 8)), fill=shade(base, 0.2)))
        d.add(el("path", d="M%s 4 L%s 20" % (fmt(x + 2), fmt(x + 10)), stroke="#FFFFFF", stroke_width=1.6, opacity=0.35))
    d.add(el("line", x1=0, y1=3, x2=64, y2=3, stroke=shade(base, 0.5), stroke_width=2.5))
    d.add(el("line", x1=0, y1=21, x2=64, y2=21, stroke=shade(base, 0.5), stroke_width=2.5))
    return d


def chain_link():
    d = Doc(64, 40)
    fill = d.vgrad([(0, tint(STEEL, 0.45)), (1, shade(STEEL, 0.3))])
    d.add(el("rect", x=4, y=4, width=56, height=32, rx=16, fill="none", stroke=shade(STEEL, 0.55), stroke_width=13))
    d.add(el("rect", x=4, y=4, width=56, height=32, rx=16, fill="none", stroke=fill, stroke_width=8))
    d.add(el("path", d="M14 7 L50 7", stroke="#FFFFFF", stroke_width=2.5, stroke_linecap="round", opacity=0.6))
    return d


def chain_holder():
    """The ring round a chain master screw; link icons sit on its four marks."""
    d = Doc(128, 128)
    fill = d.vgrad([(0, tint(STEEL, 0.4)), (1, shade(STEEL, 0.35))])
    d.add(el("path", d="M2 64 a62 62 0 1 0 124 0 a62 62 0 1 0 -124 0 Z M14 64 a50 50 0 1 1 100 0 a50 50 0 1 1 -100 0 Z", fill=fill, fill_rule="evenodd", stroke=shade(STEEL, 0.55), stroke_width=3.5))
    for i in range(8):
        a = math.radians(-90 + i * 45 + 22.5)
        d.add(el("circle", cx=64 + 56 * math.cos(a), cy=64 + 56 * math.sin(a), r=2.6, fill=shade(STEEL, 0.5)))
    d.add(el("path", d="M24 34 A50 50 0 0 1 64 8", fill="none", stroke="#FFFFFF", stroke_width=3, stroke_linecap="round", opacity=0.55))
    return d


def swap_wire_end():
    d = Doc(64, 64)
    copper = "#E08A3C"
    fill = d.vgrad([(0, tint(copper, 0.35)), (1, shade(copper, 0.25))])
    d.add(el("circle", cx=32, cy=34, r=26, fill="#000000", opacity=0.2))
    d.add(el("circle", cx=32, cy=32, r=26, fill=fill, stroke=shade(copper, 0.5), stroke_width=OUTLINE))
    d.add(el("circle", cx=32, cy=32, r=12, fill="#FFF3E0", stroke=shade(copper, 0.5), stroke_width=3))
    for a in (-90, 30, 150):
        r = math.radians(a)
        d.add(el("path", d="M%s %s L%s %s" % (fmt(32 + 15 * math.cos(r)), fmt(32 + 15 * math.sin(r)), fmt(32 + 22 * math.cos(r)), fmt(32 + 22 * math.sin(r))), stroke="#FFE2B8", stroke_width=4, stroke_linecap="round"))
    # Two arrows chasing each other: the swap.
    d.add(el("path", d="M26 28 A7 7 0 0 1 38 28", fill="none", stroke="#5A3A1A", stroke_width=2.6, stroke_linecap="round"))
    d.add(el("path", d=poly_path([(38, 24), (41, 30), (35, 30)]), fill="#5A3A1A"))
    d.add(el("path", d="M38 36 A7 7 0 0 1 26 36", fill="none", stroke="#5A3A1A", stroke_width=2.6, stroke_linecap="round"))
    d.add(el("path", d=poly_path([(26, 40), (23, 34), (29, 34)]), fill="#5A3A1A"))
    return d


def swap_wire():
    """A tileable wire segment; the game tints it and blends its colour on a swap."""
    d = Doc(64, 20)
    d.add(el("rect", x=0, y=3, width=64, height=14, fill="#F4F4F4"))
    d.add(el("rect", x=0, y=5, width=64, height=3, fill="#FFFFFF", opacity=0.8))
    d.add(el("rect", x=0, y=13, width=64, height=4, fill="#000000", opacity=0.12))
    for x in (16, 48):
        d.add(el("line", x1=x, y1=3, x2=x + 6, y2=17, stroke="#000000", stroke_width=1.5, opacity=0.12))
    d.add(el("line", x1=0, y1=3, x2=64, y2=3, stroke="#6F7780", stroke_width=2))
    d.add(el("line", x1=0, y1=17, x2=64, y2=17, stroke="#6F7780", stroke_width=2))
    return d


def make(root, nine):
    out = [write(root, "blocker/ice.svg", ice(0))]
    for s in (1, 2, 3):
        out.append(write(root, "blocker/ice_crack_%d.svg" % s, ice(s)))
    out.append(write(root, "blocker/shutter_open.svg", shutter(True)))
    out.append(write(root, "blocker/shutter_closed.svg", shutter(False)))
    out.append(write(root, "blocker/bomb.svg", bomb("#4A4F57", None)))
    for name, hexcol, kind in COLORS:
        out.append(write(root, "blocker/bomb_%s.svg" % name, bomb(hexcol, kind)))
    out.append(write(root, "blocker/lock.svg", lock()))
    out.append(write(root, "blocker/key.svg", key()))
    out.append(write(root, "blocker/rope_segment.svg", rope_segment()))
    out.append(write(root, "blocker/chain_link.svg", chain_link()))
    out.append(write(root, "blocker/chain_holder.svg", chain_holder()))
    out.append(write(root, "blocker/swap_wire_end.svg", swap_wire_end()))
    out.append(write(root, "blocker/swap_wire.svg", swap_wire()))
    return out
