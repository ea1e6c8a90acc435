"""Board pieces: screw heads, colour patterns, head-shape sockets, holes, slots, boxes."""

import math

from artkit import (
    OUTLINE,
    Doc,
    circle_path,
    el,
    fmt,
    group,
    poly_path,
    regular_points,
    rounded_poly_path,
    shade,
    star_points,
    tint,
)
from palette import mark_colour, outline_colour

# ---------------------------------------------------------------- colour patterns


def pattern(kind, cx, cy, rin, rout, ink):
    """The colour's mark drawn over the annulus rin..rout; the caller clips it."""
    mid = (rin + rout) / 2
    band = rout - rin
    f = []
    if kind == "dots":
        for i in range(10):
            a = math.radians(-90 + i * 36)
            f.append(el("circle", cx=cx + mid * math.cos(a), cy=cy + mid * math.sin(a), r=band * 0.24, fill=ink))
    elif kind == "waves":
        p = []
        for i in range(181):
            a = math.radians(i * 2)
            r = mid + band * 0.24 * math.sin(a * 7)
            p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        f.append(el("path", d=poly_path(p), fill="none", stroke=ink, stroke_width=band * 0.22, stroke_linejoin="round"))
    elif kind == "stripes":
        step = band * 0.5
        for k in range(-14, 15):
            o = k * step
            f.append(
                el("line", x1=cx + o - 80, y1=cy - 80, x2=cx + o + 80, y2=cy + 80, stroke=ink, stroke_width=step * 0.48)
            )
    elif kind == "rings":
        for r in (rin + band * 0.3, rin + band * 0.72):
            f.append(el("circle", cx=cx, cy=cy, r=r, fill="none", stroke=ink, stroke_width=band * 0.17))
    elif kind == "zigzag":
        p = []
        n = 28
        for i in range(n):
            a = math.radians(-90 + i * 360.0 / n)
            r = rin + band * (0.22 if i % 2 == 0 else 0.8)
            p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        f.append(el("path", d=poly_path(p), fill="none", stroke=ink, stroke_width=band * 0.2, stroke_linejoin="round"))
    elif kind == "rays":
        for i in range(6):
            a0 = math.radians(-90 + i * 60 - 15)
            a1 = math.radians(-90 + i * 60 + 15)
            R = rout + 4
            f.append(
                el(
                    "path",
                    d=poly_path([(cx, cy), (cx + R * math.cos(a0), cy + R * math.sin(a0)), (cx + R * math.cos(a1), cy + R * math.sin(a1))]),
                    fill=ink,
                )
            )
    elif kind == "crosshatch":
        step = band * 0.55
        for k in range(-12, 13):
            o = k * step
            for sgn in (1, -1):
                f.append(
                    el("line", x1=cx + o - 80, y1=cy - 80 * sgn, x2=cx + o + 80, y2=cy + 80 * sgn, stroke=ink, stroke_width=band * 0.13)
                )
    elif kind == "chevrons":
        for i in range(8):
            a = -90 + i * 45
            w = band * 0.42
            h = band * 0.3
            d = "M%s %s L%s %s L%s %s" % (fmt(-w), fmt(h), fmt(0), fmt(-h), fmt(w), fmt(h))
            f.append(
                '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round" '
                'transform="translate(%s %s) rotate(%s)"/>'
                % (d, ink, fmt(band * 0.25), fmt(cx + mid * math.cos(math.radians(a))), fmt(cy + mid * math.sin(math.radians(a))), fmt(a + 90))
            )
    elif kind == "checker":
        n = 14
        for ring in range(2):
            r0 = rin + band * ring / 2
            r1 = rin + band * (ring + 1) / 2
            for i in range(n):
                if (i + ring) % 2:
                    continue
                a0 = math.radians(-90 + i * 360.0 / n)
                a1 = math.radians(-90 + (i + 1) * 360.0 / n)
                p = [
                    (cx + r0 * math.cos(a0), cy + r0 * math.sin(a0)),
                    (cx + r1 * math.cos(a0), cy + r1 * math.sin(a0)),
                    (cx + r1 * math.cos(a1), cy + r1 * math.sin(a1)),
                    (cx + r0 * math.cos(a1), cy + r0 * math.sin(a1)),
                ]
                f.append(el("path", d=poly_path(p), fill=ink))
    elif kind == "notches":
        for i in range(4):
            a = 45 + i * 90
            f.append(
                '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" transform="translate(%s %s) rotate(%s)"/>'
                % (fmt(-band * 0.3), fmt(-band * 0.62), fmt(band * 0.6), fmt(band * 1.24), fmt(band * 0.12), ink,
                   fmt(cx + mid * math.cos(math.radians(a))), fmt(cy + mid * math.sin(math.radians(a))), fmt(a + 90))
            )
    else:
        raise ValueError(kind)
    return f


def annulus_clip(doc, cx, cy, rin, rout):
    return doc.clip('<path clip-rule="evenodd" d="%s %s"/>' % (circle_path(cx, cy, rout), circle_path(cx, cy, rin)))


# ---------------------------------------------------------------- head-shape sockets


def shape_path(shape, cx, cy, size):
    """The socket outline of a head shape, fitting a circle of radius size around (cx, cy)."""
    if shape == "phillips":
        w, t = size * 0.95, size * 0.3
        p = [
            (cx - t, cy - w), (cx + t, cy - w), (cx + t, cy - t), (cx + w, cy - t), (cx + w, cy + t), (cx + t, cy + t),
            (cx + t, cy + w), (cx - t, cy + w), (cx - t, cy + t), (cx - w, cy + t), (cx - w, cy - t), (cx - t, cy - t),
        ]
        return rounded_poly_path(p, size * 0.1)
    if shape == "star":
        return rounded_poly_path(star_points(cx, cy + size * 0.06, size * 1.05, size * 0.5), size * 0.08)
    if shape == "diamond":
        return rounded_poly_path([(cx, cy - size), (cx + size * 0.72, cy), (cx, cy + size), (cx - size * 0.72, cy)], size * 0.12)
    if shape == "triangle":
        # Centred on its centroid so it reads as centred in a round head.
        return rounded_poly_path(regular_points(cx, cy + size * 0.1, size * 1.05, 3), size * 0.16)
    raise ValueError(shape)


def socket(shape, cx, cy, size, base):
    """A recessed socket: a light lip below, the dark hole, a darker inner shadow at the top."""
    dark = shade(base, 0.62)
    deep = shade(base, 0.8)
    return [
        el("path", d=shape_path(shape, cx, cy + size * 0.1, size), fill=tint(base, 0.55), opacity=0.8),
        el("path", d=shape_path(shape, cx, cy, size), fill=dark),
        '<path d="%s" fill="%s" transform="translate(0 %s)" opacity="0.9"/>' % (shape_path(shape, cx, cy - size * 0.06, size * 0.86), deep, fmt(-size * 0.02)),
    ]


# ---------------------------------------------------------------- screws


def screw(shape, hexcol, kind):
    d = Doc(128, 128)
    cx, cy, R = 64.0, 62.0, 54.0
    line = outline_colour(hexcol)
    body = d.vgrad([(0, tint(hexcol, 0.28)), (0.55, hexcol), (1, shade(hexcol, 0.22))])
    face = d.vgrad([(0, tint(hexcol, 0.38)), (1, tint(hexcol, 0.05))])
    d.add(el("circle", cx=cx, cy=cy + 4.5, r=R + 1, fill="#000000", opacity=0.22))
    d.add(el("circle", cx=cx, cy=cy, r=R, fill=body, stroke=line, stroke_width=OUTLINE))
    rin, rout = 32.0, R - OUTLINE / 2
    d.add(group(pattern(kind, cx, cy, rin, rout, mark_colour(hexcol)), clip_path=annulus_clip(d, cx, cy, rin, rout), opacity=0.85))
    d.add(el("circle", cx=cx, cy=cy, r=rin, fill=face, stroke=line, stroke_width=2.5, stroke_opacity=0.55))
    d.add(*socket(shape, cx, cy, 24.0, hexcol))
    d.add('<ellipse cx="48" cy="30" rx="24" ry="10" fill="#FFFFFF" opacity="0.32" transform="rotate(-24 48 30)"/>')
    return d


def shape_icon(shape, mark_only=True):
    """A white head-shape icon for box slots; the game tints it with the colour."""
    d = Doc(128, 128)
    d.add(el("path", d=shape_path(shape, 64, 64, 40), fill="#FFFFFF", stroke="#000000", stroke_opacity=0.35, stroke_width=5, stroke_linejoin="round"))
    return d


# ---------------------------------------------------------------- holes and slots


def bar_hole():
    d = Doc(128, 128)
    inner = d.rgrad([(0, "#1A0F08"), (0.75, "#2B1A0E"), (1, "#4A2E19")], cy=0.42, r=0.55)
    d.add(el("circle", cx=64, cy=66, r=46, fill="#FFFFFF", opacity=0.22))
    d.add(el("circle", cx=64, cy=62, r=44, fill=inner, stroke="#3A2414", stroke_width=OUTLINE))
    d.add(el("path", d="M28 58 A36 36 0 0 1 100 58", fill="none", stroke="#000000", stroke_width=8, opacity=0.35, stroke_linecap="round"))
    return d


def holding_slot():
    d = Doc(128, 128)
    ring = d.vgrad([(0, "#C9D3DE"), (1, "#8793A1")])
    hole = d.rgrad([(0, "#2E3A48"), (0.8, "#1E2733"), (1, "#151C25")], cy=0.4, r=0.6)
    d.add(el("circle", cx=64, cy=67, r=58, fill="#000000", opacity=0.18))
    d.add(el("circle", cx=64, cy=63, r=57, fill=ring, stroke="#5B6775", stroke_width=OUTLINE))
    d.add(el("circle", cx=64, cy=63, r=44, fill=hole, stroke="#4A5563", stroke_width=3))
    d.add(el("path", d="M30 58 A35 35 0 0 1 98 58", fill="none", stroke="#000000", stroke_width=7, opacity=0.35, stroke_linecap="round"))
    d.add(el("path", d="M34 82 A33 33 0 0 0 94 82", fill="none", stroke="#FFFFFF", stroke_width=3, opacity=0.18, stroke_linecap="round"))
    return d


def box_slot():
    """The socket a screw drops into inside a colour box (the shape icon sits on top of it)."""
    d = Doc(128, 128)
    hole = d.rgrad([(0, "#000000", 0.55), (0.85, "#000000", 0.42), (1, "#000000", 0.2)], cy=0.42, r=0.55)
    d.add(el("circle", cx=64, cy=66, r=48, fill="#FFFFFF", opacity=0.35))
    d.add(el("circle", cx=64, cy=62, r=46, fill=hole))
    d.add(el("path", d="M28 58 A37 37 0 0 1 100 58", fill="none", stroke="#000000", stroke_width=7, opacity=0.25, stroke_linecap="round"))
    return d


# ---------------------------------------------------------------- colour boxes
# A box is drawn for three slots, one slot per 128 units: 384 + 2 x 24 side margins wide.
BOX_W, BOX_H, BOX_SIDE = 432.0, 176.0, 64.0
# Rows that must not stretch: the tray's rounded corners above, the lip with its emblems below.
BOX_TOP, BOX_BOTTOM = 42.0, 82.0


def box(hexcol, kind, neutral=False):
    d = Doc(BOX_W, BOX_H)
    line = outline_colour(hexcol)
    body = d.vgrad([(0, tint(hexcol, 0.25)), (0.5, hexcol), (1, shade(hexcol, 0.25))])
    # Shadow, back wall, the tray the screws sit in, and the front lip with the colour's pattern.
    d.add(el("rect", x=6, y=14, width=BOX_W - 12, height=BOX_H - 14, rx=30, fill="#000000", opacity=0.2))
    d.add(el("rect", x=6, y=6, width=BOX_W - 12, height=BOX_H - 16, rx=30, fill=body, stroke=line, stroke_width=OUTLINE))
    d.add(el("rect", x=22, y=20, width=BOX_W - 44, height=96, rx=22, fill=shade(hexcol, 0.3), opacity=0.55))
    d.add(el("rect", x=22, y=20, width=BOX_W - 44, height=12, rx=6, fill="#000000", opacity=0.18))
    lip_y = 122.0
    d.add(el("rect", x=6, y=lip_y, width=BOX_W - 12, height=BOX_H - 16 - lip_y + 6, rx=20, fill=shade(hexcol, 0.12), stroke=line, stroke_width=OUTLINE))
    if not neutral:
        # The colour's pattern sits on two emblems inside the side borders, so the box can
        # stretch for more slots without smearing it.
        for ex in (BOX_SIDE * 0.6, BOX_W - BOX_SIDE * 0.6):
            d.add(*emblem(d, ex, lip_y + 22, 21, hexcol, kind))
    d.add(el("rect", x=30, y=11, width=BOX_W - 60, height=6, rx=3, fill="#FFFFFF", opacity=0.35))
    return d


def emblem(d, cx, cy, r, hexcol, kind):
    """A small disc carrying the colour's pattern, as on the screw rims."""
    line = outline_colour(hexcol)
    rin = r * 0.3
    return [
        el("circle", cx=cx, cy=cy, r=r, fill=tint(hexcol, 0.15), stroke=line, stroke_width=3),
        group(pattern(kind, cx, cy, rin, r - 1.5, mark_colour(hexcol)), clip_path=annulus_clip(d, cx, cy, rin, r - 1.5), opacity=0.9),
        el("circle", cx=cx, cy=cy, r=rin, fill=tint(hexcol, 0.3), stroke=line, stroke_width=1.5, stroke_opacity=0.6),
    ]


def box_lid(hexcol):
    d = Doc(BOX_W, 112)
    line = outline_colour(hexcol)
    top = d.vgrad([(0, tint(hexcol, 0.35)), (1, shade(hexcol, 0.15))])
    d.add(el("rect", x=6, y=14, width=BOX_W - 12, height=92, rx=26, fill="#000000", opacity=0.2))
    d.add(el("rect", x=6, y=6, width=BOX_W - 12, height=92, rx=26, fill=top, stroke=line, stroke_width=OUTLINE))
    for bx in (BOX_SIDE * 0.5, BOX_W - BOX_SIDE * 0.5):
        d.add(el("circle", cx=bx, cy=54, r=7, fill=shade(hexcol, 0.3), stroke=line, stroke_width=2))
        d.add(el("circle", cx=bx - 2, cy=52, r=2.5, fill="#FFFFFF", opacity=0.5))
    d.add(el("rect", x=BOX_SIDE, y=64, width=BOX_W - 2 * BOX_SIDE, height=6, rx=3, fill="#000000", opacity=0.12))
    d.add(el("rect", x=30, y=14, width=BOX_W - 60, height=8, rx=4, fill="#FFFFFF", opacity=0.4))
    return d
