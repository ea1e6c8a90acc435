"""The ten screw and box colours, in colour-type order, with the pattern each one carries.

The hex values were picked so that every pair stays apart under simulated protanopia,
deuteranopia and tritanopia (see palette_check.py); the patterns and the head shapes
carry the difference for everyone else.
"""

from artkit import luminance, shade, tint

# (name, hex, pattern) in colour-type order: the index is the game's colour id.
COLORS = [
    ("green", "#23CC44", "dots"),
    ("cyan", "#3BDAEC", "waves"),
    ("yellow", "#FCE220", "stripes"),
    ("blue", "#0B4BD0", "rings"),
    ("lilac", "#C287F1", "zigzag"),
    ("red", "#CF1C18", "rays"),
    ("pink", "#FE7EBE", "crosshatch"),
    ("purple", "#6E1D96", "chevrons"),
    ("orange", "#FD6E04", "checker"),
    ("grey", "#798086", "notches"),
]

SHAPES = ["phillips", "star", "diamond", "triangle"]

PATTERN_TEXT = {
    "dots": "ten round dots around the rim",
    "waves": "a wavy line around the rim",
    "stripes": "diagonal stripes across the rim",
    "rings": "two thin rings around the rim",
    "zigzag": "a zigzag line around the rim",
    "rays": "six wedges like a sunburst",
    "crosshatch": "a diagonal cross-hatch grid",
    "chevrons": "eight chevrons pointing outwards",
    "checker": "a two-row checkerboard",
    "notches": "four bold notches, like a nut",
}


def mark_colour(hexcol):
    """The pattern's ink: a dark shade on light colours, a light tint on dark ones."""
    return shade(hexcol, 0.45) if luminance(hexcol) > 0.28 else tint(hexcol, 0.6)


def outline_colour(hexcol):
    return shade(hexcol, 0.5)
