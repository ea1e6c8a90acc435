"""The special levels' art: the offer popup's banner and the play backdrop of each of the six.

Each special level has a figure of its own (a wheel, a lattice, a hexagon, two bridges, a star
of two triangles, a snowflake) and a theme colour; the banner shows the figure as wooden
bars held by screws on a ribbon plate, and the backdrop repeats it faintly over a gradient.
Banners are ui/banner_special_1..6 (720 x 360, the popup's banner box); backdrops are
bg/special_0..5 (1080 x 1920), indexed by the level's backgroundIdx (level K uses K - 1).
"""

import math

from artkit import OUTLINE, Doc, el, group, shade, tint, write

# Theme colour of each special level, in level order.
THEMES = ["#8A4FD6", "#1FA59A", "#F08A24", "#3FA34D", "#E0506E", "#3C8DE0"]
WOOD = "#D9A35B"
SCREWS = ["#CF1C18", "#0B4BD0", "#FCE220", "#23CC44", "#FE7EBE", "#FD6E04"]


def _polar(cx, cy, r, deg):
    a = math.radians(deg)
    return (cx + r * math.cos(a), cy - r * math.sin(a))


def figure(number, cx, cy, s):
    """The bars of a level's figure as segments ((x1, y1), (x2, y2)), scaled by s around (cx, cy)."""
    segs = []
    if number == 1:
        r = 1.0 * s
        for i in range(5):
            segs.append((_polar(cx, cy, r, i * 36), _polar(cx, cy, r, i * 36 + 180)))
        for i in range(10):
            segs.append((_polar(cx, cy, r, i * 36), _polar(cx, cy, r, i * 36 + 36)))
    elif number == 2:
        st, reach = 0.55 * s, 0.95 * s
        for i in (-1, 0, 1):
            segs.append(((cx - reach, cy + i * st), (cx + reach, cy + i * st)))
            segs.append(((cx + i * st, cy - reach), (cx + i * st, cy + reach)))
        segs.append(((cx - st, cy + st), (cx + st, cy - st)))
        segs.append(((cx - st, cy - st), (cx + st, cy + st)))
    elif number == 3:
        for r in (1.0 * s, 0.5 * s):
            for i in range(6):
                segs.append((_polar(cx, cy, r, i * 60), _polar(cx, cy, r, i * 60 + 60)))
        for i in range(3):
            segs.append((_polar(cx, cy, s, i * 60), _polar(cx, cy, s, i * 60 + 180)))
    elif number == 4:
        # Two bridges: chords with a zigzag of struts between them.
        bay, half = 0.26 * s, 0.2 * s
        for k, y in enumerate((cy - 0.52 * s, cy + 0.52 * s)):
            segs.append(((cx - 3.9 * bay, y + half), (cx + 3.9 * bay, y + half)))
            segs.append(((cx - 2.9 * bay, y - half), (cx + 2.9 * bay, y - half)))
            flip = 1 if k == 0 else -1
            for i in range(6):
                foot, head = (-3 + 2 * ((i + 1) // 2)) * bay, (-2 + 2 * (i // 2)) * bay
                segs.append(((cx + foot * flip, y + half), (cx + head * flip, y - half)))
    elif number == 5:
        for base in (90, 30):
            for i in range(3):
                segs.append((_polar(cx, cy, s, base + i * 120), _polar(cx, cy, s, base + i * 120 + 120)))
        for i in range(3):
            segs.append((_polar(cx, cy, 0.33 * s, 30 + i * 60), _polar(cx, cy, 0.33 * s, 210 + i * 60)))
    else:
        for i in range(3):
            segs.append((_polar(cx, cy, s, i * 60), _polar(cx, cy, s, 180 + i * 60)))
        for i in range(6):
            mx, my = _polar(cx, cy, 0.58 * s, i * 60)
            ax, ay = _polar(0, 0, 0.25 * s, 60 + i * 60)
            segs.append(((mx - ax, my - ay), (mx + ax, my + ay)))
    return segs


def _meeting_points(segs, cx, cy, s):
    """Where the figure's bars meet or end: the screws of the drawing."""
    pts = []

    def add(p):
        for q in pts:
            if math.hypot(p[0] - q[0], p[1] - q[1]) < 0.12 * s:
                return
        pts.append(p)

    for i, (a, b) in enumerate(segs):
        for c, d in segs[i + 1 :]:
            rx, ry, sx, sy = b[0] - a[0], b[1] - a[1], d[0] - c[0], d[1] - c[1]
            den = rx * sy - ry * sx
            if abs(den) < 1e-9:
                continue
            qx, qy = c[0] - a[0], c[1] - a[1]
            t = (qx * sy - qy * sx) / den
            u = (qx * ry - qy * rx) / den
            if -0.01 <= t <= 1.01 and -0.01 <= u <= 1.01:
                add((a[0] + rx * t, a[1] + ry * t))
    for a, b in segs:
        add(a)
        add(b)
    return pts


def draw_figure(number, cx, cy, s, width, screw_r, wood=WOOD, opacity=None):
    segs = figure(number, cx, cy, s)
    frags = []
    edge = shade(wood, 0.45)
    for k, (a, b) in enumerate(segs):
        face = tint(wood, 0.12 * (k % 3))
        frags.append(el("line", x1=a[0], y1=a[1] + width * 0.18, x2=b[0], y2=b[1] + width * 0.18, stroke="#000000", stroke_width=width, stroke_linecap="round", opacity=0.18))
        frags.append(el("line", x1=a[0], y1=a[1], x2=b[0], y2=b[1], stroke=edge, stroke_width=width, stroke_linecap="round"))
        frags.append(el("line", x1=a[0], y1=a[1], x2=b[0], y2=b[1], stroke=face, stroke_width=width - OUTLINE * 1.6, stroke_linecap="round"))
    for k, (x, y) in enumerate(_meeting_points(segs, cx, cy, s)):
        col = SCREWS[k % len(SCREWS)]
        frags.append(el("circle", cx=x, cy=y + screw_r * 0.2, r=screw_r, fill="#000000", opacity=0.25))
        frags.append(el("circle", cx=x, cy=y, r=screw_r, fill=col, stroke=shade(col, 0.45), stroke_width=OUTLINE * 0.75))
        frags.append(el("path", d="M%.1f %.1f L%.1f %.1f M%.1f %.1f L%.1f %.1f" % (x - screw_r * 0.5, y, x + screw_r * 0.5, y, x, y - screw_r * 0.5, x, y + screw_r * 0.5),
                        stroke=shade(col, 0.55), stroke_width=screw_r * 0.28, stroke_linecap="round"))
    return group(frags, opacity=opacity)


def banner(number):
    """720 x 360: a ribbon plate in the level's colour with its figure in wood and screws."""
    col = THEMES[number - 1]
    d = Doc(720, 360)
    line = shade(col, 0.5)
    d.add(el("path", d="M20 120 L90 120 L90 300 L20 300 L52 210 Z", fill=shade(col, 0.3), stroke=line, stroke_width=OUTLINE))
    d.add(el("path", d="M700 120 L630 120 L630 300 L700 300 L668 210 Z", fill=shade(col, 0.3), stroke=line, stroke_width=OUTLINE))
    d.add(el("rect", x=60, y=30, width=600, height=310, rx=48, fill="#000000", opacity=0.22))
    d.add(el("rect", x=60, y=18, width=600, height=310, rx=48, fill=d.vgrad([(0, tint(col, 0.35)), (1, shade(col, 0.15))]), stroke=line, stroke_width=OUTLINE))
    d.add(el("rect", x=84, y=34, width=552, height=22, rx=11, fill="#FFFFFF", opacity=0.3))
    d.add(el("circle", cx=360, cy=173, r=138, fill=d.rgrad([(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0.0)])))
    for k, (x, y) in enumerate(((130, 90), (600, 100), (150, 270), (585, 262), (250, 60), (470, 292))):
        r = 9 if k % 2 == 0 else 6
        d.add(el("path", d="M%d %d L%d %d L%d %d L%d %d Z" % (x, y - 2 * r, x + r, y, x, y + 2 * r, x - r, y), fill="#FFFFFF", opacity=0.7))
    d.add(draw_figure(number, 360, 173, 118, 22, 11))
    return d


def backdrop(number):
    """1080 x 1920: the level's colour as a deep gradient, its figure repeated faintly."""
    col = THEMES[number - 1]
    d = Doc(1080, 1920)
    d.add(el("rect", x=0, y=0, width=1080, height=1920, fill=d.vgrad([(0, tint(col, 0.55)), (0.5, tint(col, 0.25)), (1, shade(col, 0.2))])))
    marks = []
    for row in range(5):
        for colm in range(3):
            x = 180 + colm * 360 + (180 if row % 2 else 0)
            y = 200 + row * 400
            if x > 1080 + 100:
                continue
            marks.append(draw_figure(number, x, y, 110, 20, 8, wood="#FFFFFF"))
    d.add(group(marks, opacity=0.12))
    d.add(el("rect", x=0, y=0, width=1080, height=1920, fill=d.rgrad([(0, "#FFFFFF", 0.25), (0.6, "#FFFFFF", 0.0), (1, "#000000", 0.25)], cx=0.5, cy=0.5, r=0.8)))
    return d


def make(root, nine):
    out = []
    for number in range(1, len(THEMES) + 1):
        out.append(write(root, "ui/banner_special_%d.svg" % number, banner(number)))
        out.append(write(root, "bg/special_%d.svg" % (number - 1), backdrop(number)))
    return out
