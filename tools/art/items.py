"""Rewards and boosters: coin, hearts, chests, hammer, drill, magnet, extra box, pre-boosters."""

import math

from artkit import OUTLINE, Doc, el, fmt, group, poly_path, regular_points, rounded_poly_path, shade, star_points, tint, write

GOLD = "#F6C12E"
STEEL = "#A9B4C2"
HEART = "#F2384F"
WOOD = "#B9773D"


def ground(d, cx=64, cy=118, rx=40):
    d.add(el("ellipse", cx=cx, cy=cy, rx=rx, ry=6, fill="#000000", opacity=0.2))


def coin():
    d = Doc(128, 128)
    line = shade(GOLD, 0.5)
    rim = d.vgrad([(0, tint(GOLD, 0.4)), (1, shade(GOLD, 0.25))])
    face = d.vgrad([(0, shade(GOLD, 0.08)), (1, tint(GOLD, 0.3))])
    d.add(el("circle", cx=64, cy=68, r=56, fill="#000000", opacity=0.2))
    d.add(el("circle", cx=64, cy=62, r=54, fill=rim, stroke=line, stroke_width=OUTLINE))
    d.add(el("circle", cx=64, cy=62, r=40, fill=face, stroke=shade(GOLD, 0.3), stroke_width=3))
    # A hex nut embossed in the middle: the game's coin.
    hexp = regular_points(64, 62, 24, 6, rot=0)
    d.add(el("path", d=rounded_poly_path(hexp, 4), fill=tint(GOLD, 0.25), stroke=shade(GOLD, 0.4), stroke_width=3.5, stroke_linejoin="round"))
    d.add(el("circle", cx=64, cy=62, r=10, fill=shade(GOLD, 0.3)))
    d.add('<ellipse cx="46" cy="30" rx="20" ry="8" fill="#FFFFFF" opacity="0.45" transform="rotate(-28 46 30)"/>')
    return d


def heart_path(cx, cy, s):
    """A heart about 2s wide, centred on (cx, cy)."""

    def p(x, y):
        return "%s %s" % (fmt(cx + x * s), fmt(cy + y * s))

    curves = [
        [(-0.55, 0.55), (-1.0, 0.2), (-1.0, -0.3)],
        [(-1.0, -0.7), (-0.72, -0.95), (-0.44, -0.95)],
        [(-0.2, -0.95), (-0.05, -0.8), (0, -0.6)],
        [(0.05, -0.8), (0.2, -0.95), (0.44, -0.95)],
        [(0.72, -0.95), (1.0, -0.7), (1.0, -0.3)],
        [(1.0, 0.2), (0.55, 0.55), (0, 0.92)],
    ]
    return "M" + p(0, 0.92) + "".join(" C" + " ".join(p(*q) for q in c) for c in curves) + " Z"


def heart(unlimited=False):
    d = Doc(128, 128)
    line = shade(HEART, 0.5)
    fill = d.vgrad([(0, tint(HEART, 0.3)), (1, shade(HEART, 0.2))])
    ground(d, rx=36)
    d.add(el("path", d=heart_path(64, 60, 56), fill=fill, stroke=line, stroke_width=OUTLINE, stroke_linejoin="round"))
    d.add(el("path", d="M22 44 Q22 24 40 22", fill="none", stroke="#FFFFFF", stroke_width=7, stroke_linecap="round", opacity=0.5))
    if unlimited:
        inf = "M64 68 C54 54 36 54 36 68 C36 82 54 82 64 68 C74 54 92 54 92 68 C92 82 74 82 64 68 Z"
        d.add(el("path", d=inf, fill="none", stroke=shade(HEART, 0.55), stroke_width=14, stroke_linejoin="round"))
        d.add(el("path", d=inf, fill="none", stroke="#FFFFFF", stroke_width=8, stroke_linejoin="round"))
    return d


CHESTS = {
    # name: (body, band metal, gem or none)
    "wood": (WOOD, STEEL, None),
    "green": ("#2FB34F", GOLD, None),
    "red": ("#D6332E", GOLD, None),
    "blue": ("#2E73D9", GOLD, None),
    "purple": ("#8A3FC7", GOLD, None),
    "red_premium": ("#C3162E", GOLD, "#43D6FF"),
}


def chest(name):
    body_col, metal, gem = CHESTS[name]
    d = Doc(128, 128)
    line = shade(body_col, 0.55)
    mline = shade(metal, 0.5)
    body = d.vgrad([(0, tint(body_col, 0.15)), (1, shade(body_col, 0.25))])
    lid = d.vgrad([(0, tint(body_col, 0.35)), (1, body_col)])
    mfill = d.vgrad([(0, tint(metal, 0.35)), (1, shade(metal, 0.2))])
    ground(d, rx=50)
    d.add(el("rect", x=12, y=56, width=104, height=58, rx=10, fill=body, stroke=line, stroke_width=OUTLINE))
    d.add(el("path", d="M12 60 L12 44 Q12 18 40 18 L88 18 Q116 18 116 44 L116 60 Z", fill=lid, stroke=line, stroke_width=OUTLINE, stroke_linejoin="round"))
    if name == "wood":
        for y in (74, 92):
            d.add(el("line", x1=16, y1=y, x2=112, y2=y, stroke=shade(body_col, 0.35), stroke_width=2.5))
        d.add(el("line", x1=16, y1=38, x2=112, y2=38, stroke=shade(body_col, 0.3), stroke_width=2.5))
    for x in (24, 92):
        d.add(el("rect", x=x, y=18, width=12, height=96, fill=mfill, stroke=mline, stroke_width=2.5))
    d.add(el("rect", x=12, y=54, width=104, height=10, fill=mfill, stroke=mline, stroke_width=2.5))
    d.add(el("rect", x=50, y=50, width=28, height=32, rx=6, fill=mfill, stroke=mline, stroke_width=3))
    d.add(el("path", d="M64 62 m-5 0 a5 5 0 1 0 10 0 a5 5 0 1 0 -10 0 M62 64 L61 74 L67 74 L66 64 Z", fill=shade(metal, 0.6)))
    if gem:
        for gx in (30, 98):
            d.add(el("path", d=poly_path([(gx, 28), (gx + 6, 35), (gx, 44), (gx - 6, 35)]), fill=gem, stroke=shade(gem, 0.5), stroke_width=2, stroke_linejoin="round"))
        d.add(el("path", d=rounded_poly_path(star_points(64, 32, 11, 5), 1.5), fill=tint(GOLD, 0.2), stroke=shade(GOLD, 0.5), stroke_width=2, stroke_linejoin="round"))
    d.add(el("path", d="M24 30 Q30 22 44 22", fill="none", stroke="#FFFFFF", stroke_width=5, stroke_linecap="round", opacity=0.45))
    return d


# ---------------------------------------------------------------- boosters


def hammer():
    d = Doc(128, 128)
    ground(d, rx=44)
    handle = d.vgrad([(0, tint(WOOD, 0.25)), (1, shade(WOOD, 0.2))], x2=1, y2=0)
    head = d.vgrad([(0, tint(STEEL, 0.45)), (1, shade(STEEL, 0.3))])
    g = [
        el("rect", x=56, y=40, width=16, height=80, rx=7, fill=handle, stroke=shade(WOOD, 0.55), stroke_width=OUTLINE),
        el("rect", x=56, y=96, width=16, height=24, rx=7, fill="#D6423A", stroke=shade("#D6423A", 0.5), stroke_width=OUTLINE),
        el("path", d="M18 22 L96 22 L110 30 L110 50 L96 58 L18 58 Q12 58 12 52 L12 28 Q12 22 18 22 Z", fill=head, stroke=shade(STEEL, 0.55), stroke_width=OUTLINE, stroke_linejoin="round"),
        el("rect", x=40, y=22, width=10, height=36, fill=shade(STEEL, 0.15), opacity=0.6),
        el("rect", x=18, y=27, width=80, height=6, rx=3, fill="#FFFFFF", opacity=0.45),
    ]
    d.add(group(g, transform="rotate(-35 64 64) translate(0 6)"))
    return d


def drill():
    d = Doc(128, 128)
    ground(d, rx=44)
    body_col = "#2F86E8"
    body = d.vgrad([(0, tint(body_col, 0.3)), (1, shade(body_col, 0.2))])
    bit = d.vgrad([(0, tint(STEEL, 0.5)), (1, shade(STEEL, 0.25))])
    line = shade(body_col, 0.5)
    # Handle, body, chuck and a spiral bit pointing right.
    d.add(el("path", d="M34 66 L56 66 L60 108 Q60 114 54 114 L36 114 Q30 114 30 108 Z", fill=body, stroke=line, stroke_width=OUTLINE, stroke_linejoin="round"))
    d.add(el("rect", x=30, y=100, width=30, height=14, rx=5, fill="#2B2F36", stroke="#16191D", stroke_width=3))
    d.add(el("rect", x=14, y=32, width=70, height=40, rx=16, fill=body, stroke=line, stroke_width=OUTLINE))
    d.add(el("rect", x=22, y=38, width=50, height=7, rx=3.5, fill="#FFFFFF", opacity=0.45))
    d.add(el("rect", x=50, y=70, width=9, height=14, rx=3, fill="#F6C12E", stroke=shade("#F6C12E", 0.5), stroke_width=2.5))
    d.add(el("rect", x=82, y=38, width=14, height=28, rx=4, fill="#2B2F36", stroke="#16191D", stroke_width=3))
    d.add(el("path", d="M96 46 L118 50 L124 52 L118 54 L96 58 Z", fill=bit, stroke=shade(STEEL, 0.55), stroke_width=3, stroke_linejoin="round"))
    for x in (101, 108, 115):
        d.add(el("line", x1=x, y1=47.5, x2=x + 4, y2=56.5, stroke=shade(STEEL, 0.55), stroke_width=2))
    return d


def magnet(d, cx, cy, s):
    red = "#E5383B"
    line = shade(red, 0.5)
    fill = d.vgrad([(0, tint(red, 0.3)), (1, shade(red, 0.2))])
    tip = d.vgrad([(0, tint(STEEL, 0.55)), (1, shade(STEEL, 0.2))])
    w = s * 0.34  # arm thickness
    R = s * 0.5
    x0, x1 = cx - R, cx + R
    top = cy - s * 0.45
    bottom = cy + s * 0.15
    path = "M%s %s L%s %s A%s %s 0 0 0 %s %s L%s %s L%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s Z" % (
        fmt(x0), fmt(top), fmt(x0), fmt(bottom), fmt(R), fmt(R), fmt(x1), fmt(bottom), fmt(x1), fmt(top),
        fmt(x1 - w), fmt(top), fmt(x1 - w), fmt(bottom), fmt(R - w), fmt(R - w), fmt(x0 + w), fmt(bottom), fmt(x0 + w), fmt(top),
    )
    d.add(el("path", d=path, fill=fill, stroke=line, stroke_width=OUTLINE, stroke_linejoin="round"))
    for x in (x0, x1 - w):
        d.add(el("rect", x=x, y=top - s * 0.02, width=w, height=s * 0.22, fill=tip, stroke=shade(STEEL, 0.55), stroke_width=OUTLINE))
    d.add(el("path", d="M%s %s L%s %s" % (fmt(x0 + w * 0.3), fmt(top + s * 0.25), fmt(x0 + w * 0.3), fmt(bottom)), stroke="#FFFFFF", stroke_width=s * 0.05, stroke_linecap="round", opacity=0.45))


def magnet_icon():
    d = Doc(128, 128)
    ground(d, rx=40)
    magnet(d, 64, 66, 96)
    return d


def extra_box():
    d = Doc(128, 128)
    ground(d, rx=48)
    col = "#F39A2B"
    line = shade(col, 0.5)
    body = d.vgrad([(0, tint(col, 0.2)), (1, shade(col, 0.2))])
    d.add(el("rect", x=10, y=52, width=96, height=60, rx=12, fill=body, stroke=line, stroke_width=OUTLINE))
    for x in (34, 58, 82):
        d.add(el("circle", cx=x, cy=78, r=9, fill="#000000", opacity=0.35))
    d.add(el("rect", x=10, y=92, width=96, height=20, rx=10, fill=shade(col, 0.15), stroke=line, stroke_width=OUTLINE))
    d.add(el("rect", x=20, y=57, width=76, height=6, rx=3, fill="#FFFFFF", opacity=0.4))
    plus(d, 96, 36, 26, "#3CC155")
    return d


def plus(d, cx, cy, r, col):
    d.add(el("circle", cx=cx, cy=cy + 3, r=r, fill="#000000", opacity=0.2))
    d.add(el("circle", cx=cx, cy=cy, r=r, fill=col, stroke=shade(col, 0.5), stroke_width=OUTLINE))
    t, l = r * 0.28, r * 0.62
    d.add(el("path", d=rounded_poly_path([(cx - t, cy - l), (cx + t, cy - l), (cx + t, cy - t), (cx + l, cy - t), (cx + l, cy + t), (cx + t, cy + t), (cx + t, cy + l), (cx - t, cy + l), (cx - t, cy + t), (cx - l, cy + t), (cx - l, cy - t), (cx - t, cy - t)], 2), fill="#FFFFFF"))


def badge(d, col):
    """The round backing of the pre-boosters, picked before a level starts."""
    fill = d.rgrad([(0, tint(col, 0.35)), (1, shade(col, 0.2))], cy=0.35, r=0.7)
    d.add(el("circle", cx=64, cy=68, r=58, fill="#000000", opacity=0.2))
    d.add(el("circle", cx=64, cy=63, r=57, fill=fill, stroke=shade(col, 0.5), stroke_width=OUTLINE))
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        d.add(el("circle", cx=64 + 49 * math.cos(a), cy=63 + 49 * math.sin(a), r=3, fill="#FFFFFF", opacity=0.45))


def pre_magnet():
    d = Doc(128, 128)
    badge(d, "#7B4FD6")
    magnet(d, 64, 70, 70)
    spark(d, 98, 30, 10)
    return d


def spark(d, cx, cy, s):
    d.add(el("path", d=rounded_poly_path(star_points(cx, cy, s, s * 0.35, n=4, rot=-90), 1), fill="#FFF5B0", stroke=shade(GOLD, 0.4), stroke_width=2, stroke_linejoin="round"))


def pre_lightning():
    d = Doc(128, 128)
    badge(d, "#2E7BE0")
    bolt = [(72, 12), (34, 70), (60, 70), (50, 116), (94, 52), (66, 52), (80, 12)]
    fill = d.vgrad([(0, "#FFF27A"), (1, "#FFB81C")])
    d.add(el("path", d=rounded_poly_path(bolt, 2.5), fill=fill, stroke=shade(GOLD, 0.55), stroke_width=OUTLINE, stroke_linejoin="round"))
    d.add(el("path", d="M70 20 L46 60", stroke="#FFFFFF", stroke_width=4, stroke_linecap="round", opacity=0.55))
    return d


def make(root, nine):
    out = [write(root, "item/coin.svg", coin()), write(root, "item/heart.svg", heart()), write(root, "item/heart_unlimited.svg", heart(True))]
    for name in CHESTS:
        out.append(write(root, "item/chest_%s.svg" % name, chest(name)))
    out.append(write(root, "booster/hammer.svg", hammer()))
    out.append(write(root, "booster/drill.svg", drill()))
    out.append(write(root, "booster/magnet.svg", magnet_icon()))
    out.append(write(root, "booster/extra_box.svg", extra_box()))
    out.append(write(root, "booster/pre_magnet.svg", pre_magnet()))
    out.append(write(root, "booster/pre_lightning.svg", pre_lightning()))
    return out
