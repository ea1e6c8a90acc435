#!/usr/bin/env python3
"""Renders every SVG under assets/sprites/ into one PNG grid, and checks each file on the way.

Each file is rasterised on its own with rsvg-convert (which proves it parses), checked for
what a sprite must not hold (scripts, text, raster images, outside references), and placed
in a labelled cell on a checkerboard so white and transparent parts show.

With --nine, the sprites listed in nine-slice.json are drawn instead, each stretched
wide and tall through its borders (borders outlined in red), to show they stretch cleanly.

Usage: contact_sheet.py [--out sheet.png] [--cell 128] [--filter SUBSTRING] [--bg dark|light] [--nine]
Exit status 1 when any file fails to render or breaks a rule.
"""

import argparse
import base64
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
SPRITES = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "sprites"))
SVG_NS = "{http://www.w3.org/2000/svg}"
FORBIDDEN_TAGS = {"script", "text", "tspan", "image", "foreignObject", "use", "style", "font", "textPath"}


def check_rules(path):
    """Problems with one file, as a list of messages."""
    problems = []
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        return ["not well-formed XML: %s" % e]
    if root.tag != SVG_NS + "svg":
        problems.append("root element is not svg")
    if not root.get("viewBox"):
        problems.append("no viewBox")
    for node in root.iter():
        tag = node.tag.replace(SVG_NS, "")
        if tag in FORBIDDEN_TAGS:
            problems.append("holds a <%s> element" % tag)
        for k, v in node.attrib.items():
            if k.endswith("href") and not v.startswith("#"):
                problems.append("outside reference %s" % v)
            if k.startswith("on"):
                problems.append("event handler %s" % k)
            if "url(" in v and not re.fullmatch(r"url\(#[A-Za-z0-9_-]+\)", v.strip()):
                problems.append("outside url() in %s" % k)
    return problems


def render(rsvg, path, size, out):
    """Fits the sprite into a size x size box, keeping its aspect ratio."""
    root = ET.parse(path).getroot()
    _, _, w, h = (float(x) for x in root.get("viewBox").split())
    scale = size / max(w, h)
    res = subprocess.run(
        [rsvg, "-w", str(max(1, round(w * scale))), "-h", str(max(1, round(h * scale))), "-f", "png", "-o", out, path],
        capture_output=True,
        text=True,
    )
    return res.returncode == 0 and os.path.getsize(out) > 0, res.stderr.strip(), w * scale, h * scale


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(tempfile.gettempdir(), "sprites_contact_sheet.png"))
    ap.add_argument("--cell", type=int, default=128, help="size each sprite is fitted into, in pixels")
    ap.add_argument("--cols", type=int, default=10)
    ap.add_argument("--filter", default="", help="only files whose path holds this text")
    ap.add_argument("--bg", choices=["dark", "light"], default="dark")
    ap.add_argument("--root", default=SPRITES)
    ap.add_argument("--nine", action="store_true", help="draw the nine-slice sprites stretched")
    args = ap.parse_args()
    if args.nine:
        return nine_sheet(args)

    rsvg = shutil.which("rsvg-convert")
    if not rsvg:
        sys.exit("contact_sheet: rsvg-convert not found (Debian package librsvg2-bin)")
    files = []
    for d, _, names in os.walk(args.root):
        files += [os.path.join(d, n) for n in names if n.endswith(".svg")]
    files = sorted(f for f in files if args.filter in os.path.relpath(f, args.root))
    if not files:
        sys.exit("contact_sheet: no SVG files under %s" % args.root)

    cell, label_h, pad = args.cell, 22, 10
    cw, ch = cell + pad * 2, cell + pad * 2 + label_h
    cols = min(args.cols, len(files))
    rows = (len(files) + cols - 1) // cols
    sheet_w, sheet_h = cols * cw, rows * ch
    a, b = ("#3A3F47", "#444A53") if args.bg == "dark" else ("#E9ECEF", "#FFFFFF")
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d">' % (sheet_w, sheet_h),
        '<defs><pattern id="chk" width="16" height="16" patternUnits="userSpaceOnUse">'
        '<rect width="16" height="16" fill="%s"/><rect width="8" height="8" fill="%s"/><rect x="8" y="8" width="8" height="8" fill="%s"/>'
        "</pattern></defs>" % (a, b, b),
        '<rect width="100%" height="100%" fill="url(#chk)"/>',
    ]
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        for i, f in enumerate(files):
            rel = os.path.relpath(f, args.root)
            problems = check_rules(f)
            png = os.path.join(tmp, "%d.png" % i)
            ok, err, w, h = (False, "", 0, 0)
            if not problems:
                ok, err, w, h = render(rsvg, f, cell, png)
                if not ok:
                    problems.append("rsvg-convert failed: %s" % err)
            x0, y0 = (i % cols) * cw, (i // cols) * ch
            if problems:
                failures += 1
                print("FAIL %s: %s" % (rel, "; ".join(problems)))
                parts.append('<rect x="%d" y="%d" width="%d" height="%d" fill="#FF00FF"/>' % (x0 + pad, y0 + pad, cell, cell))
            else:
                with open(png, "rb") as fh:
                    data = base64.b64encode(fh.read()).decode("ascii")
                parts.append(
                    '<image x="%.1f" y="%.1f" width="%.1f" height="%.1f" xlink:href="data:image/png;base64,%s"/>'
                    % (x0 + pad + (cell - w) / 2, y0 + pad + (cell - h) / 2, w, h, data)
                )
            name = os.path.splitext(os.path.basename(rel))[0]
            if len(name) * 6 > cw:
                name = name[: cw // 6 - 1] + "…"
            parts.append(
                '<text x="%d" y="%d" font-family="sans-serif" font-size="10" fill="%s" text-anchor="middle">%s</text>'
                % (x0 + cw // 2, y0 + ch - 8, "#F0F0F0" if args.bg == "dark" else "#202020", name)
            )
        parts.append("</svg>")
        sheet_svg = os.path.join(tmp, "sheet.svg")
        with open(sheet_svg, "w", encoding="utf-8") as fh:
            fh.write("\n".join(parts))
        res = subprocess.run([rsvg, "-f", "png", "-o", args.out, sheet_svg], capture_output=True, text=True)
        if res.returncode != 0:
            sys.exit("contact_sheet: could not render the sheet: %s" % res.stderr)
    print("%d files, %d failed; sheet written to %s" % (len(files), failures, args.out))
    return 1 if failures else 0


def nine_slice(x, y, w, h, vw, vh, borders, href):
    """SVG that draws an image of view box vw x vh into (x, y, w, h) through its nine slices."""
    left, bottom, right, top = borders
    xs_src = [0, left, vw - right, vw]
    ys_src = [0, top, vh - bottom, vh]
    xs_dst = [x, x + left, x + w - right, x + w]
    ys_dst = [y, y + top, y + h - bottom, y + h]
    out = []
    for i in range(3):
        for j in range(3):
            sw, sh = xs_src[i + 1] - xs_src[i], ys_src[j + 1] - ys_src[j]
            dw, dh = xs_dst[i + 1] - xs_dst[i], ys_dst[j + 1] - ys_dst[j]
            if sw <= 0 or sh <= 0 or dw <= 0 or dh <= 0:
                continue
            out.append(
                '<svg x="%.2f" y="%.2f" width="%.2f" height="%.2f" viewBox="%.2f %.2f %.2f %.2f" preserveAspectRatio="none">'
                '<image width="%.2f" height="%.2f" preserveAspectRatio="none" xlink:href="%s"/></svg>'
                % (xs_dst[i], ys_dst[j], dw, dh, xs_src[i], ys_src[j], sw, sh, vw, vh, href)
            )
    for xx in xs_dst[1:3]:
        out.append('<line x1="%.2f" y1="%.2f" x2="%.2f" y2="%.2f" stroke="#FF3030" stroke-width="1" opacity="0.6"/>' % (xx, y, xx, y + h))
    for yy in ys_dst[1:3]:
        out.append('<line x1="%.2f" y1="%.2f" x2="%.2f" y2="%.2f" stroke="#FF3030" stroke-width="1" opacity="0.6"/>' % (x, yy, x + w, yy))
    return out


def nine_sheet(args):
    rsvg = shutil.which("rsvg-convert")
    if not rsvg:
        sys.exit("contact_sheet: rsvg-convert not found (Debian package librsvg2-bin)")
    import json

    with open(os.path.join(args.root, "nine-slice.json"), encoding="utf-8") as f:
        table = json.load(f)
    keys = sorted(k for k in table if args.filter in k)
    parts, y, width, failures = [], 10, 0, 0
    with tempfile.TemporaryDirectory() as tmp:
        for n, key in enumerate(keys):
            path = os.path.join(args.root, key + ".svg")
            if not os.path.exists(path):
                print("FAIL %s: listed in nine-slice.json but no such file" % key)
                failures += 1
                continue
            root = ET.parse(path).getroot()
            _, _, vw, vh = (float(v) for v in root.get("viewBox").split())
            left, bottom, right, top = table[key]
            if left + right >= vw or top + bottom > vh:
                print("FAIL %s: borders %s leave no middle in %gx%g" % (key, table[key], vw, vh))
                failures += 1
            png = os.path.join(tmp, "%d.png" % n)
            subprocess.run([rsvg, "-w", str(int(vw * 2)), "-h", str(int(vh * 2)), "-o", png, path], check=True)
            with open(png, "rb") as fh:
                href = "data:image/png;base64," + base64.b64encode(fh.read()).decode("ascii")
            x = 10
            row_h = 0
            for sx, sy in ((1.0, 1.0), (2.6, 1.0), (1.0, 1.8)):
                # Sprites with no middle rows (bars, pills) only stretch sideways.
                w, h = vw * sx, (vh * sy if top + bottom < vh else vh)
                parts += nine_slice(x, y, w, h, vw, vh, table[key], href)
                x += w + 20
                row_h = max(row_h, h)
            parts.append('<text x="%d" y="%d" font-family="sans-serif" font-size="12" fill="#F0F0F0">%s</text>' % (x, y + 16, key))
            width = max(width, x + 200)
            y += row_h + 20
        svg = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d">' % (width, y),
               '<rect width="100%" height="100%" fill="#3A3F47"/>'] + parts + ["</svg>"]
        sheet_svg = os.path.join(tmp, "nine.svg")
        with open(sheet_svg, "w", encoding="utf-8") as fh:
            fh.write("\n".join(svg))
        subprocess.run([rsvg, "-f", "png", "-o", args.out, sheet_svg], check=True)
    print("%d nine-slice sprites, %d failed; sheet written to %s" % (len(keys), failures, args.out))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
