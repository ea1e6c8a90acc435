"""Small helpers shared by the sprite generators: colours, SVG documents and shapes.

Everything here produces plain SVG text: no fonts, no raster images, no scripts,
no external references, so the game can rasterise each file on its own.
"""

import math
import os

# One outline rule for the whole set: a darker shade of the fill, this wide on a 128 box.
OUTLINE = 4.0


def hex_to_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i : i + 2], 16) / 255.0 for i in (0, 2, 4))


def rgb_to_hex(c):
    return "#%02X%02X%02X" % tuple(max(0, min(255, round(x * 255))) for x in c)


def mix(a, b, t):
    """Blend hex colour a towards hex colour b by t (0 = a, 1 = b)."""
    ca, cb = hex_to_rgb(a), hex_to_rgb(b)
    return rgb_to_hex(tuple(x + (y - x) * t for x, y in zip(ca, cb)))


def shade(h, t):
    """Darker by t (0..1)."""
    return mix(h, "#000000", t)


def tint(h, t):
    """Lighter by t (0..1)."""
    return mix(h, "#FFFFFF", t)


def luminance(h):
    def lin(c):
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    r, g, b = (lin(x) for x in hex_to_rgb(h))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def fmt(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)


def poly_path(points, close=True):
    d = "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in points)
    return d + (" Z" if close else "")


def circle_path(cx, cy, r):
    """A circle as a path (two arcs), so it can join even-odd compound shapes."""
    return "M%s %s a%s %s 0 1 0 %s 0 a%s %s 0 1 0 %s 0 Z" % (
        fmt(cx - r),
        fmt(cy),
        fmt(r),
        fmt(r),
        fmt(2 * r),
        fmt(r),
        fmt(r),
        fmt(-2 * r),
    )


def star_points(cx, cy, outer, inner, n=5, rot=-90):
    out = []
    for i in range(n * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def regular_points(cx, cy, r, n, rot=-90):
    return [
        (cx + r * math.cos(math.radians(rot + i * 360.0 / n)), cy + r * math.sin(math.radians(rot + i * 360.0 / n)))
        for i in range(n)
    ]


def rounded_poly_path(points, radius):
    """A closed polygon with its corners rounded by quadratic curves."""
    n = len(points)
    d = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        r = min(radius, l1 / 2.2, l2 / 2.2)
        a = (p1[0] + v1[0] / l1 * r, p1[1] + v1[1] / l1 * r)
        b = (p1[0] + v2[0] / l2 * r, p1[1] + v2[1] / l2 * r)
        d.append(("M" if i == 0 else "L") + "%s %s Q%s %s %s %s" % (fmt(a[0]), fmt(a[1]), fmt(p1[0]), fmt(p1[1]), fmt(b[0]), fmt(b[1])))
    return " ".join(d) + " Z"


class Doc:
    """One SVG file: a view box, a defs block with ids local to the file, a body."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._ids = 0

    def uid(self, stem):
        self._ids += 1
        return "%s%d" % (stem, self._ids)

    def vgrad(self, stops, x1=0, y1=0, x2=0, y2=1):
        """A linear gradient over the object's box; stops: list of (offset, colour[, opacity])."""
        gid = self.uid("g")
        s = "".join(
            '<stop offset="%s" stop-color="%s"%s/>' % (fmt(o), c, (' stop-opacity="%s"' % fmt(rest[0])) if rest else "")
            for o, c, *rest in stops
        )
        self.defs.append(
            '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), s)
        )
        return "url(#%s)" % gid

    def rgrad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = self.uid("r")
        s = "".join(
            '<stop offset="%s" stop-color="%s"%s/>' % (fmt(o), c, (' stop-opacity="%s"' % fmt(rest[0])) if rest else "")
            for o, c, *rest in stops
        )
        extra = ""
        if fx is not None:
            extra = ' fx="%s" fy="%s"' % (fmt(fx), fmt(fy))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>' % (gid, fmt(cx), fmt(cy), fmt(r), extra, s))
        return "url(#%s)" % gid

    def clip(self, inner):
        cid = self.uid("c")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, inner))
        return "url(#%s)" % cid

    def add(self, *frags):
        self.body.extend(frags)

    def text(self):
        out = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %s %s" width="%s" height="%s">' % (fmt(self.w), fmt(self.h), fmt(self.w), fmt(self.h))]
        if self.defs:
            out.append("<defs>" + "".join(self.defs) + "</defs>")
        out.extend(self.body)
        out.append("</svg>")
        return "\n".join(out) + "\n"


def el(tag, **attrs):
    parts = []
    for k, v in attrs.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = fmt(v)
        parts.append('%s="%s"' % (k, v))
    return "<%s %s/>" % (tag, " ".join(parts))


def group(frags, **attrs):
    a = " ".join('%s="%s"' % (k.rstrip("_").replace("_", "-"), fmt(v) if isinstance(v, float) else v) for k, v in attrs.items() if v is not None)
    return "<g%s>%s</g>" % ((" " + a) if a else "", "".join(frags))


def write(root, rel, doc):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(doc.text())
    return rel
