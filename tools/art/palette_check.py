#!/usr/bin/env python3
"""Prints how far apart the ten colours stay under simulated colour-vision deficiencies.

Uses the full-severity simulation matrices of Machado, Oliveira and Fernandes (2009) in
linear RGB and the CIE76 distance in Lab. A smallest distance well above 10 means every
pair can still be told apart by colour alone; the patterns are there for the rest.
Usage: palette_check.py [assets/sprites/palette.json]
"""

import itertools
import json
import math
import os
import sys

MATRICES = {
    "protanopia": [[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216], [-0.003882, -0.048116, 1.051998]],
    "deuteranopia": [[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413], [-0.011820, 0.042940, 0.968881]],
    "tritanopia": [[1.255528, -0.076749, -0.178779], [-0.078411, 0.930809, 0.147602], [0.004733, 0.691367, 0.303900]],
}


def to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_srgb(c):
    c = min(1.0, max(0.0, c))
    return 12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055


def simulate(rgb, kind):
    if kind == "normal":
        return rgb
    lin = [to_linear(c) for c in rgb]
    m = MATRICES[kind]
    return [to_srgb(sum(m[i][j] * lin[j] for j in range(3))) for i in range(3)]


def lab(rgb):
    r, g, b = (to_linear(c) for c in rgb)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883

    def f(t):
        return t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116

    fx, fy, fz = f(x), f(y), f(z)
    return (116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "sprites", "palette.json")
    with open(path, encoding="utf-8") as f:
        colours = json.load(f)["colors"]
    rgbs = [tuple(int(c["hex"][i : i + 2], 16) / 255 for i in (1, 3, 5)) for c in colours]
    names = [c["name"] for c in colours]
    for kind in ["normal"] + list(MATRICES):
        labs = [lab(simulate(c, kind)) for c in rgbs]
        d, a, b = min((math.dist(labs[i], labs[j]), i, j) for i, j in itertools.combinations(range(len(labs)), 2))
        print("%-13s closest pair %-6s / %-6s  dE %.1f" % (kind, names[a], names[b], d))


if __name__ == "__main__":
    main()
