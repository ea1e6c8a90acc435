"""Screen art: buttons, panels, popup frames, icons, bars, tooltip, toast, HUD plates, backgrounds.

Anything meant to stretch is drawn so that its corners and lips lie inside the borders
recorded in nine-slice.json, and its middle rows and columns are plain.
"""

import math

from artkit import OUTLINE, Doc, el, fmt, group, poly_path, regular_points, rounded_poly_path, shade, star_points, tint, write
from blockers import padlock

BUTTONS = {"green": "#3CC155", "blue": "#2F86E8", "red": "#E5443A", "grey": "#9BA4AE", "purple": "#8A4FD6", "orange": "#F39A2B"}
CREAM = "#FFF6E6"
FRAME = "#3F7FD9"
GOLD = "#F6C12E"


def button(col):
    """192 x 96: a face with a darker lip under it; even borders of 44."""
    d = Doc(192, 96)
    line = shade(col, 0.5)
    face = d.vgrad([(0, tint(col, 0.3)), (1, shade(col, 0.05))])
    d.add(el("rect", x=4, y=12, width=184, height=80, rx=28, fill=shade(col, 0.35), stroke=line, stroke_width=OUTLINE))
    d.add(el("rect", x=4, y=4, width=184, height=76, rx=28, fill=face, stroke=line, stroke_width=OUTLINE))
    d.add(el("rect", x=22, y=11, width=148, height=12, rx=6, fill="#FFFFFF", opacity=0.35))
    return d


def panel():
    """A cream card, 192 x 192, borders 48."""
    d = Doc(192, 192)
    d.add(el("rect", x=4, y=10, width=184, height=178, rx=32, fill="#000000", opacity=0.18))
    d.add(el("rect", x=4, y=4, width=184, height=178, rx=32, fill=CREAM, stroke=shade(CREAM, 0.35), stroke_width=OUTLINE))
    d.add(el("rect", x=14, y=14, width=164, height=158, rx=24, fill="none", stroke="#FFFFFF", stroke_width=3, opacity=0.8))
    return d


def popup_frame():
    """256 x 256: a blue frame with a header band in the top border; cream inside."""
    d = Doc(256, 256)
    line = shade(FRAME, 0.5)
    frame = d.vgrad([(0, tint(FRAME, 0.25)), (1, shade(FRAME, 0.15))])
    d.add(el("rect", x=4, y=12, width=248, height=240, rx=44, fill="#000000", opacity=0.22))
    d.add(el("rect", x=4, y=4, width=248, height=240, rx=44, fill=frame, stroke=line, stroke_width=OUTLINE))
    d.add(el("rect", x=18, y=12, width=220, height=10, rx=5, fill="#FFFFFF", opacity=0.3))
    d.add(el("rect", x=20, y=80, width=216, height=148, rx=28, fill=CREAM, stroke=line, stroke_width=3))
    d.add(el("rect", x=28, y=84, width=200, height=10, rx=5, fill="#000000", opacity=0.08))
    return d


def round_button(d, col):
    line = shade(col, 0.5)
    face = d.vgrad([(0, tint(col, 0.3)), (1, shade(col, 0.08))])
    d.add(el("circle", cx=64, cy=68, r=58, fill=shade(col, 0.35), stroke=line, stroke_width=OUTLINE))
    d.add(el("circle", cx=64, cy=62, r=58, fill=face, stroke=line, stroke_width=OUTLINE))
    d.add('<ellipse cx="64" cy="24" rx="34" ry="10" fill="#FFFFFF" opacity="0.3"/>')


def glyph(d, path, col, width=None):
    """A white glyph with a dark shadow under it."""
    line = shade(col, 0.55)
    if width:
        d.add(el("path", d=path, fill="none", stroke=line, stroke_width=width + 8, stroke_linecap="round", stroke_linejoin="round", transform="translate(0 3)"))
        d.add(el("path", d=path, fill="none", stroke="#FFFFFF", stroke_width=width, stroke_linecap="round", stroke_linejoin="round"))
    else:
        d.add(el("path", d=path, fill=line, stroke=line, stroke_width=8, stroke_linejoin="round", transform="translate(0 3)"))
        d.add(el("path", d=path, fill="#FFFFFF", stroke="#FFFFFF", stroke_width=2, stroke_linejoin="round"))


def icon(kind):
    d = Doc(128, 128)
    cols = {"close": BUTTONS["red"], "settings": BUTTONS["blue"], "home": BUTTONS["blue"], "shop": BUTTONS["green"], "retry": BUTTONS["orange"], "play": BUTTONS["green"]}
    col = cols[kind]
    round_button(d, col)
    if kind == "close":
        glyph(d, "M42 40 L86 84 M86 40 L42 84", col, width=15)
    elif kind == "settings":
        teeth = []
        for i in range(8):
            c = i * 45 + 22.5
            for r, off in ((31, -17), (44, -9), (44, 9), (31, 17)):
                a0 = math.radians(c + off)
                teeth.append((64 + r * math.cos(a0), 62 + r * math.sin(a0)))
        gear = rounded_poly_path(teeth, 2.5) + " M50 62 a14 14 0 1 0 28 0 a14 14 0 1 0 -28 0 Z"
        d.add(el("path", d=gear, fill=shade(col, 0.55), fill_rule="evenodd", transform="translate(0 3)", stroke=shade(col, 0.55), stroke_width=8, stroke_linejoin="round"))
        d.add(el("path", d=gear, fill="#FFFFFF", fill_rule="evenodd"))
    elif kind == "home":
        glyph(d, "M64 28 L100 60 L90 60 L90 94 L72 94 L72 74 L56 74 L56 94 L38 94 L38 60 L28 60 Z", col)
    elif kind == "shop":
        glyph(d, "M34 48 L94 48 L88 96 Q87 100 83 100 L45 100 Q41 100 40 96 Z", col)
        glyph(d, "M50 54 L50 40 A14 14 0 0 1 78 40 L78 54", col, width=7)
    elif kind == "retry":
        # A circle arrow with its gap at the top right; the head points up into the gap.
        cx, cy, r = 62, 66, 26
        start, end = -50, -345
        sx, sy = cx + r * math.cos(math.radians(start)), cy + r * math.sin(math.radians(start))
        ex, ey = cx + r * math.cos(math.radians(end)), cy + r * math.sin(math.radians(end))
        glyph(d, "M%s %s A%s %s 0 1 0 %s %s" % (fmt(sx), fmt(sy), r, r, fmt(ex), fmt(ey)), col, width=12)
        t = math.radians(end)
        ux, uy = math.sin(t), -math.cos(t)
        px, py = -uy, ux
        head = [(ex + ux * 24, ey + uy * 24), (ex + px * 15 - ux * 2, ey + py * 15 - uy * 2), (ex - px * 15 - ux * 2, ey - py * 15 - uy * 2)]
        glyph(d, rounded_poly_path(head, 3), col)
    elif kind == "play":
        glyph(d, rounded_poly_path([(50, 34), (94, 62), (50, 90)], 6), col)
    return d


def ui_lock():
    d = Doc(128, 128)
    padlock(d, 64, 70, 78, "#D4DAE1", "#8C96A2")
    return d


def check():
    d = Doc(128, 128)
    path = "M24 66 L52 94 L106 34"
    d.add(el("path", d=path, fill="none", stroke="#1E7A34", stroke_width=30, stroke_linecap="round", stroke_linejoin="round", transform="translate(0 4)"))
    d.add(el("path", d=path, fill="none", stroke="#1E7A34", stroke_width=30, stroke_linecap="round", stroke_linejoin="round"))
    d.add(el("path", d=path, fill="none", stroke="#4CD265", stroke_width=20, stroke_linecap="round", stroke_linejoin="round"))
    d.add(el("path", d="M28 64 L50 86", fill="none", stroke="#FFFFFF", stroke_width=5, stroke_linecap="round", opacity=0.45))
    return d


def star(empty=False):
    d = Doc(128, 128)
    col = "#9AA3AD" if empty else GOLD
    fill = d.vgrad([(0, tint(col, 0.4)), (1, shade(col, 0.15))])
    pts = star_points(64, 68, 60, 28)
    d.add(el("path", d=rounded_poly_path(pts, 6), fill="#000000", opacity=0.2, transform="translate(0 5)"))
    d.add(el("path", d=rounded_poly_path(pts, 6), fill=fill, stroke=shade(col, 0.5), stroke_width=OUTLINE, stroke_linejoin="round"))
    d.add(el("path", d=rounded_poly_path(star_points(64, 68, 36, 17), 4), fill="#FFFFFF", opacity=0.25))
    return d


def progress(fill_bar):
    """192 x 40, borders 20 on every side."""
    d = Doc(192, 40)
    if fill_bar:
        col = "#4CD265"
        f = d.vgrad([(0, tint(col, 0.35)), (0.6, col), (1, shade(col, 0.2))])
        d.add(el("rect", x=2, y=2, width=188, height=36, rx=18, fill=f, stroke=shade(col, 0.5), stroke_width=3))
        d.add(el("rect", x=14, y=8, width=164, height=7, rx=3.5, fill="#FFFFFF", opacity=0.45))
    else:
        d.add(el("rect", x=2, y=2, width=188, height=36, rx=18, fill="#2F3A48", stroke="#1C232C", stroke_width=3))
        d.add(el("rect", x=12, y=6, width=168, height=6, rx=3, fill="#000000", opacity=0.3))
    return d


def tooltip():
    d = Doc(192, 128)
    d.add(el("rect", x=4, y=10, width=184, height=114, rx=24, fill="#000000", opacity=0.18))
    d.add(el("rect", x=4, y=4, width=184, height=114, rx=24, fill="#FFFFFF", stroke="#B9C2CC", stroke_width=OUTLINE))
    return d


def tooltip_arrow():
    """Sits under the bubble, its top edge overlapping the bubble's outline."""
    d = Doc(48, 32)
    d.add(el("path", d="M4 2 L24 28 L44 2", fill="#FFFFFF", stroke="#B9C2CC", stroke_width=OUTLINE, stroke_linejoin="round"))
    d.add(el("rect", x=7, y=0, width=34, height=3, fill="#FFFFFF"))
    return d


def toast():
    d = Doc(192, 72)
    d.add(el("rect", x=2, y=2, width=188, height=68, rx=34, fill="#1E2530", opacity=0.86))
    d.add(el("rect", x=2, y=2, width=188, height=68, rx=34, fill="none", stroke="#FFFFFF", stroke_width=2, opacity=0.25))
    return d


def level_label(col):
    """240 x 84 HUD plate behind the level number; stretches sideways."""
    d = Doc(240, 84)
    line = shade(col, 0.5)
    face = d.vgrad([(0, tint(col, 0.3)), (1, shade(col, 0.12))])
    d.add(el("rect", x=4, y=10, width=232, height=70, rx=30, fill="#000000", opacity=0.22))
    d.add(el("rect", x=4, y=4, width=232, height=70, rx=30, fill=face, stroke=line, stroke_width=OUTLINE))
    d.add(el("rect", x=22, y=11, width=196, height=9, rx=4.5, fill="#FFFFFF", opacity=0.35))
    d.add(el("rect", x=14, y=26, width=212, height=38, rx=12, fill=shade(col, 0.4), opacity=0.35))
    return d


def timer():
    d = Doc(128, 128)
    col = "#2F86E8"
    line = shade(col, 0.5)
    d.add(el("rect", x=54, y=6, width=20, height=16, rx=4, fill=tint(col, 0.2), stroke=line, stroke_width=OUTLINE))
    d.add(el("rect", x=92, y=20, width=16, height=12, rx=4, fill=tint(col, 0.2), stroke=line, stroke_width=OUTLINE, transform="rotate(45 100 26)"))
    d.add(el("circle", cx=64, cy=72, r=50, fill=d.vgrad([(0, tint(col, 0.3)), (1, shade(col, 0.15))]), stroke=line, stroke_width=OUTLINE))
    d.add(el("circle", cx=64, cy=72, r=38, fill="#FFFFFF", stroke=line, stroke_width=3))
    d.add(el("path", d="M64 72 L64 34 A38 38 0 0 1 97 53 Z", fill="#FF6B5E", opacity=0.85))
    for i in range(12):
        a = math.radians(i * 30)
        r0 = 30 if i % 3 == 0 else 33
        d.add(el("line", x1=64 + r0 * math.cos(a), y1=72 + r0 * math.sin(a), x2=64 + 36 * math.cos(a), y2=72 + 36 * math.sin(a), stroke=line, stroke_width=3, stroke_linecap="round"))
    d.add(el("path", d="M64 72 L64 46", stroke=shade(col, 0.6), stroke_width=6, stroke_linecap="round"))
    d.add(el("circle", cx=64, cy=72, r=6, fill=shade(col, 0.6)))
    return d


def booster_button():
    """The booster bar's rounded square, 128 x 128."""
    d = Doc(128, 128)
    col = "#FFFFFF"
    d.add(el("rect", x=4, y=12, width=120, height=112, rx=28, fill="#8FA3BA", stroke="#56697F", stroke_width=OUTLINE))
    d.add(el("rect", x=4, y=4, width=120, height=110, rx=28, fill=d.vgrad([(0, col), (1, "#DCE5EF")]), stroke="#56697F", stroke_width=OUTLINE))
    return d


def badge_count():
    d = Doc(64, 64)
    d.add(el("circle", cx=32, cy=34, r=28, fill="#000000", opacity=0.2))
    d.add(el("circle", cx=32, cy=31, r=27, fill=d.vgrad([(0, "#FF6B5E"), (1, "#D8352B")]), stroke="#FFFFFF", stroke_width=OUTLINE))
    return d


def badge_plus():
    d = Doc(64, 64)
    col = BUTTONS["green"]
    d.add(el("circle", cx=32, cy=34, r=28, fill="#000000", opacity=0.2))
    d.add(el("circle", cx=32, cy=31, r=27, fill=d.vgrad([(0, tint(col, 0.3)), (1, shade(col, 0.1))]), stroke="#FFFFFF", stroke_width=OUTLINE))
    d.add(el("path", d="M32 17 L32 45 M18 31 L46 31", stroke="#FFFFFF", stroke_width=8, stroke_linecap="round"))
    return d


def notice_dot():
    d = Doc(32, 32)
    d.add(el("circle", cx=16, cy=16, r=13, fill="#F2384F", stroke="#FFFFFF", stroke_width=3.5))
    return d


def level_node(col, locked):
    d = Doc(128, 128)
    line = shade(col, 0.5)
    d.add(el("circle", cx=64, cy=68, r=56, fill=shade(col, 0.35), stroke=line, stroke_width=OUTLINE))
    d.add(el("circle", cx=64, cy=62, r=56, fill=d.vgrad([(0, tint(col, 0.3)), (1, shade(col, 0.08))]), stroke=line, stroke_width=OUTLINE))
    d.add(el("circle", cx=64, cy=62, r=44, fill="none", stroke="#FFFFFF", stroke_width=3, opacity=0.4 if locked else 0.7))
    return d


def board_bg():
    """The play field: a soft blue-grey gradient under a faint tile grid."""
    d = Doc(1080, 1920)
    d.add(el("rect", x=0, y=0, width=1080, height=1920, fill=d.vgrad([(0, "#CFE3F2"), (0.55, "#B9D3EA"), (1, "#9DBCDB")])))
    tiles = []
    for y in range(0, 1920, 120):
        for x in range(0, 1080, 120):
            if (x // 120 + y // 120) % 2 == 0:
                tiles.append(el("rect", x=x, y=y, width=120, height=120, fill="#FFFFFF", opacity=0.07))
    d.add(group(tiles))
    d.add(el("rect", x=0, y=0, width=1080, height=1920, fill=d.rgrad([(0, "#FFFFFF", 0.0), (0.7, "#FFFFFF", 0.0), (1, "#1D3A5C", 0.25)], cx=0.5, cy=0.45, r=0.75)))
    return d


def home_bg():
    """The home screen: a bright sky over rolling hills, with a few clouds."""
    d = Doc(1080, 1920)
    d.add(el("rect", x=0, y=0, width=1080, height=1920, fill=d.vgrad([(0, "#5BB7F5"), (0.6, "#A8DDFB"), (1, "#E3F5FF")])))
    d.add(el("circle", cx=860, cy=300, r=220, fill="#FFF7C9", opacity=0.35))
    d.add(el("circle", cx=860, cy=300, r=120, fill="#FFF3A8", opacity=0.6))

    def cloud(x, y, s, o):
        return group([el("ellipse", cx=x, cy=y, rx=110 * s, ry=46 * s, fill="#FFFFFF"), el("circle", cx=x - 40 * s, cy=y - 30 * s, r=48 * s, fill="#FFFFFF"),
                      el("circle", cx=x + 30 * s, cy=y - 46 * s, r=60 * s, fill="#FFFFFF")], opacity=o)

    d.add(cloud(220, 420, 1.3, 0.85), cloud(760, 720, 1.0, 0.7), cloud(320, 980, 0.8, 0.55))
    d.add(el("path", d="M0 1380 Q270 1250 540 1330 T1080 1300 L1080 1920 L0 1920 Z", fill=d.vgrad([(0, "#8ED86B"), (1, "#5DB64A")])))
    d.add(el("path", d="M0 1560 Q300 1450 620 1540 T1080 1500 L1080 1920 L0 1920 Z", fill=d.vgrad([(0, "#6CC956"), (1, "#3F9E3A")])))
    d.add(el("path", d="M0 1760 Q360 1680 700 1750 T1080 1730 L1080 1920 L0 1920 Z", fill="#378F33"))
    return d


def tutorial_hole():
    """The tutorial's shade round its hole: clear in a circle with a soft edge, shade in the corners (tinted by the game)."""
    d = Doc(256, 256)
    fill = d.rgrad([(0, "#FFFFFF", 0), (0.8, "#FFFFFF", 0), (1, "#FFFFFF", 1)])
    d.add(el("rect", x=0, y=0, width=256, height=256, fill=fill))
    return d


def tutorial_ring():
    """A bright ring round the tutorial's target, with a soft glow inside."""
    d = Doc(128, 128)
    glow = d.rgrad([(0.7, "#FFE27A", 0), (0.92, "#FFE27A", 0.55), (1, "#FFE27A", 0)])
    d.add(el("circle", cx=64, cy=64, r=62, fill=glow))
    d.add(el("circle", cx=64, cy=64, r=57, fill="none", stroke="#8A5A00", stroke_width=7))
    d.add(el("circle", cx=64, cy=64, r=57, fill="none", stroke="#FFD43B", stroke_width=4.5))
    return d


def tutorial_hand():
    """A pointing hand, fingertip at the top left corner (16, 8) of its box."""
    d = Doc(128, 128)
    skin = "#FFD9B3"
    line = shade(skin, 0.55)
    fill = d.vgrad([(0, tint(skin, 0.3)), (1, shade(skin, 0.12))])
    hand = (
        "M22 14 Q16 8 22 4 Q30 0 36 8 L62 46 L66 40 Q72 34 78 40 L82 46 L86 42 Q92 38 98 44 L102 50 L106 48 "
        "Q112 46 116 54 L122 78 Q126 104 106 118 Q88 128 70 120 Q58 114 50 100 L22 58 Q16 48 24 44 Q30 42 36 50 "
        "L46 64 L18 22 Q16 18 22 14 Z"
    )
    d.add(el("path", d=hand, fill="#000000", opacity=0.25, transform="translate(3 5)"))
    d.add(el("path", d=hand, fill=fill, stroke=line, stroke_width=OUTLINE, stroke_linejoin="round"))
    for x1, y1, x2, y2 in ((64, 48, 72, 60), (84, 48, 90, 60), (104, 54, 108, 64)):
        d.add(el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=line, stroke_width=2.5, stroke_linecap="round"))
    d.add(el("path", d="M26 10 Q30 6 33 11", fill="none", stroke="#FFFFFF", stroke_width=3, stroke_linecap="round", opacity=0.7))
    return d


def make(root, nine):
    out = []
    out.append(write(root, "ui/tutorial_hole.svg", tutorial_hole()))
    out.append(write(root, "ui/tutorial_ring.svg", tutorial_ring()))
    out.append(write(root, "ui/tutorial_hand.svg", tutorial_hand()))
    for name, col in BUTTONS.items():
        out.append(write(root, "ui/button_%s.svg" % name, button(col)))
        nine["ui/button_%s" % name] = [44, 44, 44, 44]
    out.append(write(root, "ui/panel.svg", panel()))
    nine["ui/panel"] = [48, 48, 48, 48]
    out.append(write(root, "ui/popup_frame.svg", popup_frame()))
    nine["ui/popup_frame"] = [56, 56, 56, 112]
    for kind in ("close", "settings", "home", "shop", "retry", "play"):
        out.append(write(root, "ui/icon_%s.svg" % kind, icon(kind)))
    out.append(write(root, "ui/icon_lock.svg", ui_lock()))
    out.append(write(root, "ui/icon_check.svg", check()))
    out.append(write(root, "ui/icon_star.svg", star()))
    out.append(write(root, "ui/icon_star_empty.svg", star(True)))
    out.append(write(root, "ui/icon_timer.svg", timer()))
    out.append(write(root, "ui/progress_back.svg", progress(False)))
    out.append(write(root, "ui/progress_fill.svg", progress(True)))
    nine["ui/progress_back"] = [20, 20, 20, 20]
    nine["ui/progress_fill"] = [20, 20, 20, 20]
    out.append(write(root, "ui/tooltip.svg", tooltip()))
    nine["ui/tooltip"] = [32, 36, 32, 32]
    out.append(write(root, "ui/tooltip_arrow.svg", tooltip_arrow()))
    out.append(write(root, "ui/toast.svg", toast()))
    nine["ui/toast"] = [36, 36, 36, 36]
    for name, col in (("", "#2F86E8"), ("_hard", "#E5443A"), ("_special", "#8A4FD6")):
        out.append(write(root, "ui/level_label%s.svg" % name, level_label(col)))
        nine["ui/level_label%s" % name] = [42, 40, 42, 38]
    out.append(write(root, "ui/booster_button.svg", booster_button()))
    nine["ui/booster_button"] = [40, 44, 40, 40]
    out.append(write(root, "ui/badge_count.svg", badge_count()))
    out.append(write(root, "ui/badge_plus.svg", badge_plus()))
    out.append(write(root, "ui/notice_dot.svg", notice_dot()))
    out.append(write(root, "ui/level_node.svg", level_node(BUTTONS["green"], False)))
    out.append(write(root, "ui/level_node_hard.svg", level_node(BUTTONS["red"], False)))
    out.append(write(root, "ui/level_node_locked.svg", level_node("#9BA4AE", True)))
    out.append(write(root, "ui/level_node_locked_hard.svg", level_node("#B07A7A", True)))
    out.append(write(root, "bg/board.svg", board_bg()))
    out.append(write(root, "bg/home.svg", home_bg()))
    return out
