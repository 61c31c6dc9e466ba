"""Achievement pack badges and the six frames of the completed-row tick.
"achi_%d_f.png" is the badge in full colour (a pack that is open in the list,
complete in the popup); "achi_%d_b.png" the same badge dimmed (a pack not yet
open in the list, still in progress in the popup).

Badges are 200 x 200: the popup shows them at full size, the list at half."""

import math

import icons
from canvas import Picture, circle, fill, linear, polygon, radial, star_points, stroke, text
from palette import CREAM, GOLD, GREEN, INK, ORANGE, TEAL, VIOLET, darker, lighter, mix, with_alpha

BADGE = 200
TICK = 60

# A metal per stage of the catalogue and one emblem per pack, after what the
# pack asks for (coins, distance, boosters, wipers, store, ...).
METALS = {1: "#d08a4e", 2: "#c0c6dd", 3: GOLD}
EMBLEMS = {
    1: "coin", 2: "road", 3: "magnet", 4: "bullet", 5: "slowmo",
    6: "wiper", 7: "wiper", 8: "cart", 9: "star", 10: "shield",
    11: "boosters", 12: "magnet", 13: "shield", 14: "coin", 15: "crown",
}


def _metal(pack):
    return METALS[1 + (pack - 1) // 5]


def _emblem(c, kind, cx, cy, s, colour):
    if kind == "coin":
        circle(c, cx, cy, s * 0.42)
        fill(c, colour)
        polygon(c, star_points(cx, cy, s * 0.24, s * 0.1))
        fill(c, with_alpha(INK, 0.45))
    elif kind == "road":
        polygon(c, [(cx - s * 0.14, cy - s * 0.42), (cx + s * 0.14, cy - s * 0.42),
                    (cx + s * 0.42, cy + s * 0.42), (cx - s * 0.42, cy + s * 0.42)])
        fill(c, colour)
        for k in range(3):
            y0 = cy - s * 0.32 + k * s * 0.28
            polygon(c, [(cx - s * 0.025 * (1 + k), y0), (cx + s * 0.025 * (1 + k), y0),
                        (cx + s * 0.03 * (1 + k), y0 + s * 0.16), (cx - s * 0.03 * (1 + k), y0 + s * 0.16)])
            fill(c, INK)
    elif kind in ("magnet", "slowmo", "bullet", "shield"):
        b = {"magnet": 1, "slowmo": 2, "bullet": 3, "shield": 4}[kind]
        icons.booster(c, b, cx, cy, s * 0.9, colour)
    elif kind == "wiper":
        circle(c, cx - s * 0.30, cy, s * 0.16)
        fill(c, colour)
        c.rectangle(cx - s * 0.30, cy - s * 0.07, s * 0.62, s * 0.14)
        fill(c, colour)
        c.rectangle(cx + s * 0.26, cy - s * 0.22, s * 0.14, s * 0.44)
        fill(c, colour)
    elif kind == "cart":
        icons.cart(c, cx, cy, s * 0.9, colour)
    elif kind == "star":
        icons.star(c, cx, cy, s * 0.9, colour)
    elif kind == "boosters":
        for k, (dx, dy) in enumerate(((-0.22, -0.22), (0.22, -0.22), (-0.22, 0.22), (0.22, 0.22))):
            icons.booster(c, k + 1, cx + dx * s, cy + dy * s, s * 0.4, colour)
    elif kind == "crown":
        polygon(c, [(cx - s * 0.4, cy + s * 0.3), (cx - s * 0.4, cy - s * 0.25), (cx - s * 0.18, cy),
                    (cx, cy - s * 0.36), (cx + s * 0.18, cy), (cx + s * 0.4, cy - s * 0.25),
                    (cx + s * 0.4, cy + s * 0.3)])
        fill(c, colour)


def badge(pack, full):
    p = Picture(BADGE, BADGE)
    c = p.ctx
    cx, cy = BADGE / 2, BADGE / 2 + 6
    metal = _metal(pack)
    if not full:
        metal = mix(metal, "#3a3d66", 0.72)
    ribbon_colour = [TEAL, VIOLET, ORANGE][(pack - 1) // 5] if full else "#2d3058"
    # Ribbon tails behind the medal.
    for side in (-1, 1):
        polygon(c, [(cx + side * 20, cy + 30), (cx + side * 62, cy + 30), (cx + side * 70, BADGE - 4),
                    (cx + side * 48, BADGE - 18), (cx + side * 28, BADGE - 4)])
        fill(c, darker(ribbon_colour, 0.1))
        polygon(c, [(cx + side * 20, cy + 30), (cx + side * 62, cy + 30), (cx + side * 70, BADGE - 4),
                    (cx + side * 48, BADGE - 18), (cx + side * 28, BADGE - 4)])
        stroke(c, INK, 2.5)
    # Scalloped rim.
    points = star_points(cx, cy - 6, 84, 74, count=16, rotation=0)
    polygon(c, points)
    fill(c, linear(0, cy - 90, 0, cy + 80, [(0, lighter(metal, 0.35)), (1, darker(metal, 0.3))]))
    polygon(c, points)
    stroke(c, INK, 3)
    circle(c, cx, cy - 6, 64)
    fill(c, radial(cx - 20, cy - 30, 6, 80, [(0, lighter(metal, 0.25)), (1, darker(metal, 0.35))]))
    circle(c, cx, cy - 6, 64)
    stroke(c, with_alpha(INK, 0.8), 2.5)
    circle(c, cx, cy - 6, 56)
    stroke(c, with_alpha(lighter(metal, 0.5), 0.7), 2)
    emblem_colour = CREAM if full else with_alpha(CREAM, 0.3)
    _emblem(c, EMBLEMS[pack], cx, cy - 22, 58, emblem_colour)
    text(c, str(pack), cx, cy + 30, 34, CREAM if full else with_alpha(CREAM, 0.45),
         outline=INK, outline_width=3)
    if full:
        c.save()
        circle(c, cx, cy - 6, 64)
        c.clip()
        polygon(c, [(cx - 70, cy - 70), (cx - 40, cy - 70), (cx + 40, cy + 60), (cx + 10, cy + 60)])
        fill(c, with_alpha("#ffffff", 0.16))
        c.restore()
    return p


def tick_frame(frame):
    """The tick of a completed row: a steady green disc with a check, and a
    glint that travels round it across the six frames (the frames loop)."""
    p = Picture(TICK, TICK)
    c = p.ctx
    cx, cy, r = TICK / 2, TICK / 2, TICK / 2 - 5
    circle(c, cx, cy + 1.5, r)
    fill(c, darker(GREEN, 0.45))
    circle(c, cx, cy, r)
    fill(c, radial(cx - 6, cy - 8, 2, r + 4, [(0, lighter(GREEN, 0.4)), (1, darker(GREEN, 0.15))]))
    circle(c, cx, cy, r)
    stroke(c, INK, 2.5)
    icons.tick(c, cx, cy + 1, r * 1.25, "#ffffff", width=5.5)
    a = -math.pi / 2 + frame * math.pi * 2 / 6
    gx, gy = cx + (r + 1) * math.cos(a), cy + (r + 1) * math.sin(a)
    polygon(c, star_points(gx, gy, 7, 2.2, count=4, rotation=frame * 0.3))
    fill(c, CREAM)
    circle(c, gx, gy, 2)
    fill(c, "#ffffff")
    return p


def pictures():
    out = {}
    for pack in range(1, 16):
        out["achi_%d_b.png" % pack] = badge(pack, full=False)
        out["achi_%d_f.png" % pack] = badge(pack, full=True)
    for frame in range(6):
        out["badge_%d.png" % frame] = tick_frame(frame)
    return out
