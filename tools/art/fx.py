"""Effects of play: the particles the board throws (sparks, wood chips, ice shards, smoke puffs, a flash ring).

Particles are tinted by the emitter, so the sparks, shards and ring are drawn white or near white; the
wood chip keeps its own colours and is drawn with a white tint.
"""

from artkit import Doc, el, poly_path, shade, star_points, tint, write

WOOD = "#C98A4B"


def spark():
    d = Doc(64, 64)
    glow = d.rgrad([(0, "#FFFFFF", 0.9), (1, "#FFFFFF", 0)])
    d.add(el("circle", cx=32, cy=32, r=30, fill=glow))
    d.add(el("path", d=poly_path(star_points(32, 32, 28, 7, n=4, rot=-90)), fill="#FFFFFF"))
    d.add(el("circle", cx=32, cy=32, r=6, fill="#FFFFFF"))
    return d


def wood_chip():
    d = Doc(64, 64)
    body = d.vgrad([(0, tint(WOOD, 0.25)), (1, shade(WOOD, 0.2))])
    outline = shade(WOOD, 0.5)
    chip = [(10, 22), (30, 8), (56, 16), (50, 42), (24, 56), (8, 40)]
    d.add(el("path", d=poly_path(chip), fill=body, stroke=outline, stroke_width=4, stroke_linejoin="round"))
    # A couple of grain lines so the chip reads as split wood.
    d.add(el("path", d="M16 30 Q32 24 50 26", fill="none", stroke=shade(WOOD, 0.35), stroke_width=3, stroke_linecap="round"))
    d.add(el("path", d="M18 42 Q32 36 46 38", fill="none", stroke=shade(WOOD, 0.35), stroke_width=2.5, stroke_linecap="round"))
    return d


def ice_shard():
    d = Doc(64, 64)
    face = d.vgrad([(0, "#FFFFFF"), (1, "#D8F3FF")])
    shard = [(30, 4), (48, 26), (38, 60), (18, 44), (14, 20)]
    d.add(el("path", d=poly_path(shard), fill=face, stroke="#9FD8F0", stroke_width=3, stroke_linejoin="round"))
    d.add(el("path", d=poly_path([(30, 4), (32, 34), (38, 60)], close=False), fill="none", stroke="#FFFFFF", stroke_width=3))
    return d


def smoke_puff():
    d = Doc(64, 64)
    fill = d.rgrad([(0, "#FFFFFF", 0.95), (0.7, "#F0F0F0", 0.8), (1, "#E0E0E0", 0)])
    for cx, cy, r in ((24, 36, 18), (40, 34, 18), (32, 24, 18), (32, 40, 16)):
        d.add(el("circle", cx=cx, cy=cy, r=r, fill=fill))
    return d


def flash_ring():
    d = Doc(128, 128)
    glow = d.rgrad([(0, "#FFFFFF", 0), (0.7, "#FFFFFF", 0.2), (0.86, "#FFFFFF", 0.95), (1, "#FFFFFF", 0)])
    d.add(el("circle", cx=64, cy=64, r=62, fill=glow))
    return d


def make(root, nine):
    return [
        write(root, "fx/spark.svg", spark()),
        write(root, "fx/wood_chip.svg", wood_chip()),
        write(root, "fx/ice_shard.svg", ice_shard()),
        write(root, "fx/smoke_puff.svg", smoke_puff()),
        write(root, "fx/flash_ring.svg", flash_ring()),
    ]
