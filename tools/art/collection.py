"""The card collection's pictures: card frames (owned, locked, gold), the card back, the glows of the
pack popup, the duplicate ribbon, a set icon per theme and a picture for each of the nine cards of
every set.

A card picture is a round medallion in its set's colours carrying one of nine motifs; the ninth card
of a set is its gold card and wears a crown on a golden medallion.
"""

import math

from artkit import OUTLINE, Doc, circle_path, el, group, poly_path, regular_points, rounded_poly_path, shade, star_points, tint, write

GOLD = "#F6C12B"
# (theme, main colour, second colour), in set order.
THEMES = [
    ("workshop", "#D9822B", "#6B4A2E"),
    ("garden", "#4CAF50", "#F06292"),
    ("kitchen", "#EF5350", "#FFF3E0"),
    ("sea", "#1E88E5", "#80DEEA"),
    ("forest", "#2E7D32", "#A1887F"),
    ("city", "#5C6BC0", "#FFD54F"),
    ("space", "#4A148C", "#B39DDB"),
    ("music", "#EC407A", "#FFF59D"),
    ("treasure", "#8D6E63", GOLD),
]
W, H = 290, 400


def frame(gold, locked):
    d = Doc(W, H)
    edge = GOLD if gold else "#FFFFFF"
    face = ("#5B5F73", "#3A3D4C") if locked else (("#FFE9A8", "#F3B73A") if gold else ("#FFFFFF", "#DDE6F2"))
    body = rounded_poly_path([(6, 6), (W - 6, 6), (W - 6, H - 6), (6, H - 6)], 28)
    d.add(el("path", d=body, fill=d.vgrad([(0, face[0]), (1, face[1])]), stroke=shade(edge, 0.35), stroke_width=OUTLINE * 2))
    inner = rounded_poly_path([(22, 22), (W - 22, 22), (W - 22, H - 22), (22, H - 22)], 18)
    d.add(el("path", d=inner, fill="none", stroke=tint(edge, 0.3) if not locked else "#6F7489", stroke_width=4, opacity=0.8))
    # The picture's window and the name band below it.
    d.add(el("circle", cx=W / 2, cy=150, r=112, fill="#000000", opacity=0.12 if not locked else 0.25))
    if locked:  # the band the name of a missing card is written on
        d.add(el("rect", x=30, y=268, width=W - 60, height=56, rx=16, fill="#000000", opacity=0.2))
    if gold:
        for x, y in ((40, 40), (W - 40, 40), (40, H - 40), (W - 40, H - 40)):
            d.add(el("path", d=poly_path(star_points(x, y, 14, 6)), fill="#FFFFFF" if not locked else "#8A8FA3"))
    return d


def card_back():
    d = Doc(W, H)
    body = rounded_poly_path([(6, 6), (W - 6, 6), (W - 6, H - 6), (6, H - 6)], 28)
    d.add(el("path", d=body, fill=d.vgrad([(0, "#7E57C2"), (1, "#3F2A84")]), stroke="#24184F", stroke_width=OUTLINE * 2))
    for i in range(-8, 12):
        x = i * 36
        d.add(el("path", d=poly_path([(x, 20), (x + 18, 20), (x + 18 + 260, 380), (x + 260, 380)]), fill="#FFFFFF", opacity=0.06))
    d.add(el("circle", cx=W / 2, cy=H / 2, r=84, fill="#2D1D66", stroke=GOLD, stroke_width=8))
    d.add(el("path", d=poly_path(star_points(W / 2, H / 2, 60, 26)), fill=d.vgrad([(0, "#FFF2B0"), (1, GOLD)]), stroke=shade(GOLD, 0.4), stroke_width=4))
    return d


def glow(w, h, colour):
    d = Doc(w, h)
    d.add(el("ellipse", cx=w / 2, cy=h / 2, rx=w / 2, ry=h / 2, fill=d.rgrad([(0, tint(colour, 0.6), 0.95), (0.55, colour, 0.4), (1, colour, 0)])))
    rays = []
    for i in range(16):
        a, b = math.radians(i * 22.5), math.radians(i * 22.5 + 8)
        rays.append(el("path", d=poly_path([(w / 2, h / 2), (w / 2 + w / 2 * math.cos(a), h / 2 + h / 2 * math.sin(a)), (w / 2 + w / 2 * math.cos(b), h / 2 + h / 2 * math.sin(b))]), fill="#FFFFFF", opacity=0.16))
    d.add(group(rays))
    return d


def ribbon():
    d = Doc(150, 62)
    d.add(el("path", d=poly_path([(0, 6), (150, 6), (136, 31), (150, 56), (0, 56), (14, 31)]), fill=d.vgrad([(0, "#FF7043"), (1, "#C62828")]), stroke="#7F1D1D", stroke_width=3))
    return d


def motif(d, index, cx, cy, s, fill):
    """One of nine motifs, in a box of half-size s."""
    stroke = shade(fill, 0.45)
    if index == 0:
        path = poly_path(star_points(cx, cy, s, s * 0.45))
    elif index == 1:
        path = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            cx, cy + s * 0.9, cx - s * 1.3, cy, cx - s * 0.5, cy - s * 1.0, cx, cy - s * 0.35,
            cx + s * 0.5, cy - s * 1.0, cx + s * 1.3, cy, cx, cy + s * 0.9)
    elif index == 2:
        path = poly_path([(cx, cy - s), (cx + s * 0.75, cy), (cx, cy + s), (cx - s * 0.75, cy)])
    elif index == 3:
        path = circle_path(cx, cy, s * 0.9) + " " + circle_path(cx, cy, s * 0.45)
    elif index == 4:
        path = rounded_poly_path(regular_points(cx, cy, s, 3), s * 0.15)
    elif index == 5:
        path = rounded_poly_path(regular_points(cx, cy, s, 6), s * 0.12)
    elif index == 6:
        path = circle_path(cx, cy, s * 0.9) + " " + circle_path(cx + s * 0.4, cy - s * 0.3, s * 0.75)
    elif index == 7:
        path = "M%s %s Q%s %s %s %s A%s %s 0 1 1 %s %s Q%s %s %s %s Z" % (
            cx, cy - s, cx + s * 0.2, cy - s * 0.3, cx + s * 0.6, cy + s * 0.25, s * 0.62, s * 0.62,
            cx - s * 0.6, cy + s * 0.25, cx - s * 0.2, cy - s * 0.3, cx, cy - s)
    else:
        path = poly_path([(cx - s, cy + s * 0.6), (cx - s, cy - s * 0.5), (cx - s * 0.45, cy), (cx, cy - s * 0.8),
                          (cx + s * 0.45, cy), (cx + s, cy - s * 0.5), (cx + s, cy + s * 0.6)])
    d.add(el("path", d=path, fill=fill, stroke=stroke, stroke_width=OUTLINE, fill_rule="evenodd", stroke_linejoin="round"))


def card_icon(theme, index):
    _, main, second = theme
    gold = index == 8
    d = Doc(128, 128)
    base = GOLD if gold else main
    d.add(el("circle", cx=64, cy=64, r=58, fill=d.rgrad([(0, tint(base, 0.45)), (1, shade(base, 0.15))], fx=0.4, fy=0.35), stroke=shade(base, 0.45), stroke_width=OUTLINE))
    # Each set has its own rim pattern, so two sets' cards never look alike.
    k = THEMES.index(theme)
    for i in range(8 + k):
        a = math.radians(i * 360.0 / (8 + k))
        d.add(el("circle", cx=64 + 50 * math.cos(a), cy=64 + 50 * math.sin(a), r=3.2, fill=tint(second, 0.2), opacity=0.85))
    fill = "#FFFFFF" if gold else second
    if gold:
        motif(d, 8, 64, 66, 30, "#FFFFFF")
        d.add(el("circle", cx=64, cy=66, r=8, fill=main, stroke=shade(main, 0.4), stroke_width=3))
    else:
        motif(d, index, 64, 64, 32, fill)
    return d


def set_icon(theme):
    _, main, second = theme
    d = Doc(128, 128)
    d.add(el("path", d=rounded_poly_path(regular_points(64, 64, 60, 6, rot=0), 12), fill=d.vgrad([(0, tint(main, 0.3)), (1, shade(main, 0.2))]), stroke=shade(main, 0.5), stroke_width=OUTLINE))
    for i, (dx, dy) in enumerate(((-16, 6), (0, -4), (16, 6))):
        d.add(el("rect", x=64 + dx - 16, y=64 + dy - 22, width=32, height=44, rx=6, fill="#FFFFFF" if i == 1 else tint(second, 0.3), stroke=shade(main, 0.5), stroke_width=3, transform="rotate(%d %d %d)" % ((i - 1) * 14, 64 + dx, 64 + dy)))
    return d


def set_frame():
    d = Doc(256, 256)
    d.add(el("path", d=rounded_poly_path([(8, 8), (248, 8), (248, 248), (8, 248)], 36), fill=d.vgrad([(0, "#FFF8E7"), (1, "#F3E1B9")]), stroke="#8C5A2B", stroke_width=8))
    return d


def make(root, nine):
    written = []
    for gold in (False, True):
        for locked in (False, True):
            name = "card_frame" + ("_locked" if locked else "") + ("_gold" if gold else "")
            written.append(write(root, "collection/%s.svg" % name, frame(gold, locked)))
    written.append(write(root, "collection/card_back.svg", card_back()))
    written.append(write(root, "collection/card_glow.svg", glow(420, 530, "#FFD54F")))
    written.append(write(root, "collection/pack_glow.svg", glow(900, 900, "#B388FF")))
    written.append(write(root, "collection/ribbon.svg", ribbon()))
    written.append(write(root, "collection/set_frame.svg", set_frame()))
    nine["collection/set_frame"] = [48, 48, 48, 48]
    for theme in THEMES:
        written.append(write(root, "collection/set_%s.svg" % theme[0], set_icon(theme)))
        for i in range(9):
            written.append(write(root, "collection/card_%s_%d.svg" % (theme[0], i + 1), card_icon(theme, i)))
    return written
