"""The sales' pictures: the piggy bank, the endless sale's gift, the special offer's tag,
the gift coupon's ticket, the road between the endless sale's packs and its lock burst.

All 128 x 128 like the other icons (the road segment 128 x 48), so the home icons and the
popups draw them at any size.
"""

import math

import items
from artkit import OUTLINE, Doc, el, group, poly_path, rounded_poly_path, shade, star_points, tint, write

PINK = "#F58BB0"
GIFT = "#8E5BE8"
RIBBON = "#F6C12E"
TAG = "#E53935"
TICKET = "#2FB47C"


def piggy_bank():
    """A round pink pig, side on, with a coin slot on its back and a coin going in."""
    d = Doc(128, 128)
    line = shade(PINK, 0.45)
    body = d.vgrad([(0, tint(PINK, 0.35)), (1, shade(PINK, 0.15))])
    items.ground(d, rx=46)
    # Legs behind the body.
    for x in (36, 52, 76, 92):
        d.add(el("rect", x=x - 7, y=92, width=14, height=20, rx=5, fill=shade(PINK, 0.1), stroke=line, stroke_width=3))
    # Ears.
    d.add(el("path", d=poly_path([(82, 40), (92, 18), (102, 44)]), fill=shade(PINK, 0.05), stroke=line, stroke_width=3, stroke_linejoin="round"))
    d.add(el("ellipse", cx=62, cy=70, rx=50, ry=36, fill=body, stroke=line, stroke_width=OUTLINE))
    # Snout and eye.
    d.add(el("ellipse", cx=110, cy=72, rx=11, ry=14, fill=tint(PINK, 0.2), stroke=line, stroke_width=3))
    d.add(el("circle", cx=107, cy=68, r=2.6, fill=shade(PINK, 0.6)))
    d.add(el("circle", cx=112, cy=77, r=2.6, fill=shade(PINK, 0.6)))
    d.add(el("circle", cx=90, cy=58, r=4.5, fill="#2B2B3A"))
    d.add(el("circle", cx=91.5, cy=56.5, r=1.5, fill="#FFFFFF"))
    # Curly tail.
    d.add(el("path", d="M13 64 q-8 -4 -4 -10 q4 -5 8 0 q3 5 -3 8", fill="none", stroke=line, stroke_width=3.5, stroke_linecap="round"))
    # The slot, with a coin half in.
    coin = d.vgrad([(0, tint(items.GOLD, 0.4)), (1, shade(items.GOLD, 0.2))])
    d.add(el("ellipse", cx=58, cy=28, rx=16, ry=15, fill=coin, stroke=shade(items.GOLD, 0.5), stroke_width=3))
    d.add(el("rect", x=50, y=21, width=16, height=14, rx=3, fill="none", stroke=shade(items.GOLD, 0.35), stroke_width=2.5))
    d.add(el("rect", x=40, y=36, width=36, height=8, rx=4, fill=shade(PINK, 0.55)))
    d.add('<ellipse cx="40" cy="54" rx="18" ry="7" fill="#FFFFFF" opacity="0.4" transform="rotate(-20 40 54)"/>')
    return d


def endless_gift():
    """A gift box with its ribbon and an endless loop on the lid: the week's chain of packs."""
    d = Doc(128, 128)
    line = shade(GIFT, 0.5)
    box = d.vgrad([(0, tint(GIFT, 0.2)), (1, shade(GIFT, 0.2))])
    lid = d.vgrad([(0, tint(GIFT, 0.4)), (1, GIFT)])
    items.ground(d, rx=44)
    d.add(el("rect", x=20, y=56, width=88, height=58, rx=8, fill=box, stroke=line, stroke_width=OUTLINE))
    d.add(el("rect", x=12, y=40, width=104, height=22, rx=7, fill=lid, stroke=line, stroke_width=OUTLINE))
    rib = shade(RIBBON, 0.4)
    d.add(el("rect", x=56, y=40, width=16, height=74, fill=RIBBON, stroke=rib, stroke_width=3))
    # The bow as an endless loop.
    loop = "M64 30 C54 14 34 16 36 28 C38 40 54 38 64 30 C74 22 90 18 92 28 C94 40 74 42 64 30 Z"
    d.add(el("path", d=loop, fill=tint(RIBBON, 0.2), stroke=rib, stroke_width=4, stroke_linejoin="round"))
    d.add(el("circle", cx=64, cy=31, r=7, fill=RIBBON, stroke=rib, stroke_width=3))
    d.add('<rect x="24" y="62" width="10" height="44" rx="5" fill="#FFFFFF" opacity="0.25"/>')
    return d


def offer_tag():
    """A red price tag on a gold star burst: a sale for a short time."""
    d = Doc(128, 128)
    burst = d.vgrad([(0, tint(RIBBON, 0.35)), (1, shade(RIBBON, 0.15))])
    d.add(el("path", d=poly_path(star_points(64, 64, 60, 46, n=14)), fill=burst, stroke=shade(RIBBON, 0.45), stroke_width=3, stroke_linejoin="round"))
    line = shade(TAG, 0.45)
    fill = d.vgrad([(0, tint(TAG, 0.25)), (1, shade(TAG, 0.15))])
    tag = [(30, 44), (62, 24), (98, 24), (98, 104), (62, 104), (30, 84)]
    d.add(group([el("path", d=rounded_poly_path(tag, 8), fill=fill, stroke=line, stroke_width=OUTLINE)], transform="rotate(-18 64 64)"))
    d.add(group([el("circle", cx=46, cy=64, r=7, fill=tint(RIBBON, 0.5), stroke=line, stroke_width=3)], transform="rotate(-18 64 64)"))
    # A percent sign in white shapes.
    pct = [
        el("circle", cx=70, cy=50, r=8, fill="none", stroke="#FFFFFF", stroke_width=5),
        el("circle", cx=86, cy=78, r=8, fill="none", stroke="#FFFFFF", stroke_width=5),
        el("path", d="M90 44 L66 84", stroke="#FFFFFF", stroke_width=6, stroke_linecap="round"),
    ]
    d.add(group(pct, transform="rotate(-18 64 64)"))
    return d


def coupon_ticket():
    """A green ticket with notched ends and a dashed tear line: the gift coupon."""
    d = Doc(128, 128)
    line = shade(TICKET, 0.45)
    fill = d.vgrad([(0, tint(TICKET, 0.3)), (1, shade(TICKET, 0.15))])
    items.ground(d, rx=46)
    body = (
        "M14 34 H114 V52 A12 12 0 0 0 114 76 V94 H14 V76 A12 12 0 0 0 14 52 Z"
    )
    d.add(group([el("path", d=body, fill=fill, stroke=line, stroke_width=OUTLINE, stroke_linejoin="round")], transform="rotate(-12 64 64)"))
    tear = el("path", d="M84 40 V88", stroke=tint(TICKET, 0.6), stroke_width=4, stroke_dasharray="6 5")
    star = el("path", d=poly_path(star_points(50, 64, 18, 8)), fill=RIBBON, stroke=shade(RIBBON, 0.45), stroke_width=3, stroke_linejoin="round")
    dot = el("circle", cx=100, cy=64, r=6, fill=tint(TICKET, 0.6))
    d.add(group([tear, star, dot], transform="rotate(-12 64 64)"))
    d.add(group(['<rect x="20" y="40" width="58" height="8" rx="4" fill="#FFFFFF" opacity="0.35"/>'], transform="rotate(-12 64 64)"))
    return d


def road():
    """A stretch of the endless sale's road: a soft band with chevrons pointing on."""
    d = Doc(128, 48)
    band = d.vgrad([(0, "#F3E3C4"), (1, "#E1C89B")])
    d.add(el("rect", x=0, y=10, width=128, height=28, rx=14, fill=band, stroke="#C7A874", stroke_width=3))
    for x in (20, 56, 92):
        d.add(el("path", d=poly_path([(x, 16), (x + 14, 24), (x, 32)], close=False), fill="none", stroke="#B98B47", stroke_width=5, stroke_linecap="round", stroke_linejoin="round"))
    return d


def lock_break():
    """The lock bursting open: shards and rays around an open shackle."""
    d = Doc(128, 128)
    for i in range(10):
        a = math.radians(i * 36 + 8)
        x1, y1 = 64 + 30 * math.cos(a), 64 + 30 * math.sin(a)
        x2, y2 = 64 + 58 * math.cos(a), 64 + 58 * math.sin(a)
        d.add(el("path", d="M%.1f %.1f L%.1f %.1f" % (x1, y1, x2, y2), stroke=tint(RIBBON, 0.3), stroke_width=6, stroke_linecap="round"))
    steel = d.vgrad([(0, tint(items.STEEL, 0.3)), (1, shade(items.STEEL, 0.2))])
    d.add(el("path", d="M50 60 V44 A14 14 0 0 1 78 44 V36", fill="none", stroke=shade(items.STEEL, 0.3), stroke_width=9, stroke_linecap="round"))
    d.add(el("rect", x=40, y=58, width=48, height=40, rx=8, fill=steel, stroke=shade(items.STEEL, 0.5), stroke_width=OUTLINE))
    d.add(el("circle", cx=64, cy=76, r=6, fill=shade(items.STEEL, 0.55)))
    return d


def make(root, nine):
    out = []
    for name, doc in (
        ("piggy_bank", piggy_bank()),
        ("endless_sale", endless_gift()),
        ("special_offer", offer_tag()),
        ("gift_coupon", coupon_ticket()),
        ("road", road()),
        ("lock_break", lock_break()),
    ):
        out.append(write(root, "sale/%s.svg" % name, doc))
    return out
