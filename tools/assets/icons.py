"""Flat vector icons, each drawn centred on (cx, cy) within a square of side s."""

import math

import cairo

from canvas import circle, ellipse, fill, linear, polygon, rounded_rect, star_points, stroke, text
from palette import GOLD, GOLD_DARK, darker, lighter


def magnet(ctx, cx, cy, s, colour="#ffffff", tips="#dfe6ff"):
    """A horseshoe magnet, opening upwards."""
    w = s * 0.78
    t = s * 0.24
    left, top = cx - w / 2, cy - s * 0.40
    bottom = cy + s * 0.38
    r = w / 2
    ctx.new_path()
    ctx.move_to(left, top)
    ctx.line_to(left, bottom - r)
    ctx.arc_negative(cx, bottom - r, r, math.pi, 0)
    ctx.line_to(left + w, top)
    ctx.line_to(left + w - t, top)
    ctx.line_to(left + w - t, bottom - r)
    ctx.arc(cx, bottom - r, r - t, 0, math.pi)
    ctx.line_to(left + t, top)
    ctx.close_path()
    fill(ctx, colour)
    for x in (left, left + w - t):
        ctx.rectangle(x, top, t, s * 0.18)
        fill(ctx, tips)


def hourglass(ctx, cx, cy, s, colour="#ffffff", sand="#ffd97a"):
    """Slowmo: an hourglass with sand running."""
    w, h = s * 0.62, s * 0.82
    top, bottom = cy - h / 2, cy + h / 2
    bar = s * 0.10
    for y in (top, bottom - bar):
        rounded_rect(ctx, cx - w / 2 - s * 0.06, y, w + s * 0.12, bar, bar / 2)
        fill(ctx, colour)
    ctx.new_path()
    ctx.move_to(cx - w / 2, top + bar)
    ctx.curve_to(cx - w / 2, cy - s * 0.08, cx - s * 0.05, cy - s * 0.04, cx - s * 0.05, cy)
    ctx.curve_to(cx - s * 0.05, cy + s * 0.04, cx - w / 2, cy + s * 0.08, cx - w / 2, bottom - bar)
    ctx.line_to(cx + w / 2, bottom - bar)
    ctx.curve_to(cx + w / 2, cy + s * 0.08, cx + s * 0.05, cy + s * 0.04, cx + s * 0.05, cy)
    ctx.curve_to(cx + s * 0.05, cy - s * 0.04, cx + w / 2, cy - s * 0.08, cx + w / 2, top + bar)
    ctx.close_path()
    stroke(ctx, colour, s * 0.07, preserve=True)
    fill(ctx, (1, 1, 1, 0.18))
    polygon(ctx, [(cx - w * 0.32, top + bar + h * 0.12), (cx + w * 0.32, top + bar + h * 0.12),
                  (cx, cy - s * 0.02)])
    fill(ctx, sand)
    polygon(ctx, [(cx - w * 0.40, bottom - bar - s * 0.02), (cx + w * 0.40, bottom - bar - s * 0.02),
                  (cx, bottom - bar - h * 0.22)])
    fill(ctx, sand)
    ctx.move_to(cx, cy)
    ctx.line_to(cx, bottom - bar - h * 0.2)
    stroke(ctx, sand, s * 0.03)


def bullet(ctx, cx, cy, s, colour="#ffffff", tip="#ffe08a"):
    """Three bullets standing side by side."""
    bw = s * 0.2
    for i, dx in enumerate((-0.27, 0, 0.27)):
        x = cx + dx * s - bw / 2
        top = cy - s * (0.40 if i == 1 else 0.30)
        bottom = cy + s * 0.40
        ctx.new_path()
        ctx.move_to(x, bottom)
        ctx.line_to(x, top + bw * 0.9)
        ctx.curve_to(x, top, x + bw, top, x + bw, top + bw * 0.9)
        ctx.line_to(x + bw, bottom)
        ctx.close_path()
        fill(ctx, colour)
        ctx.rectangle(x - s * 0.015, bottom - s * 0.12, bw + s * 0.03, s * 0.12)
        fill(ctx, tip)


def shield(ctx, cx, cy, s, colour="#ffffff", inner="#bfe8ff"):
    w, h = s * 0.74, s * 0.86
    def path(scale):
        ww, hh = w * scale, h * scale
        t = cy - hh / 2
        ctx.new_path()
        ctx.move_to(cx, t)
        ctx.curve_to(cx + ww * 0.25, t + hh * 0.10, cx + ww * 0.42, t + hh * 0.10, cx + ww / 2,
                     t + hh * 0.08)
        ctx.curve_to(cx + ww / 2, t + hh * 0.55, cx + ww * 0.30, t + hh * 0.82, cx, t + hh)
        ctx.curve_to(cx - ww * 0.30, t + hh * 0.82, cx - ww / 2, t + hh * 0.55, cx - ww / 2,
                     t + hh * 0.08)
        ctx.curve_to(cx - ww * 0.42, t + hh * 0.10, cx - ww * 0.25, t + hh * 0.10, cx, t)
        ctx.close_path()

    path(1.0)
    fill(ctx, colour)
    path(0.66)
    fill(ctx, inner)


def coin(ctx, cx, cy, r):
    """A gold coin with a rim and a star."""
    circle(ctx, cx, cy + r * 0.08, r)
    fill(ctx, GOLD_DARK)
    circle(ctx, cx, cy, r)
    fill(ctx, linear(0, cy - r, 0, cy + r, [(0, lighter(GOLD, 0.35)), (1, GOLD)]))
    circle(ctx, cx, cy, r * 0.76)
    stroke(ctx, darker(GOLD, 0.18), max(1.0, r * 0.10))
    polygon(ctx, star_points(cx, cy, r * 0.46, r * 0.2))
    fill(ctx, lighter(GOLD, 0.55))
    ctx.save()
    circle(ctx, cx, cy, r)
    ctx.clip()
    ellipse(ctx, cx - r * 0.35, cy - r * 0.45, r * 0.45, r * 0.22)
    fill(ctx, (1, 1, 1, 0.45))
    ctx.restore()


def pause(ctx, cx, cy, s, colour="#ffffff"):
    bw, bh = s * 0.2, s * 0.62
    for dx in (-0.17, 0.17):
        rounded_rect(ctx, cx + dx * s - bw / 2, cy - bh / 2, bw, bh, bw * 0.3)
        fill(ctx, colour)


def play(ctx, cx, cy, s, colour="#ffffff"):
    h = s * 0.74
    ctx.new_path()
    x0 = cx - h * 0.36
    ctx.move_to(x0, cy - h / 2)
    ctx.line_to(x0 + h * 0.86, cy)
    ctx.line_to(x0, cy + h / 2)
    ctx.close_path()
    stroke(ctx, colour, s * 0.08, preserve=True)
    fill(ctx, colour)


def gear(ctx, cx, cy, s, colour="#ffffff"):
    teeth = 8
    outer, inner = s * 0.46, s * 0.35
    ctx.new_path()
    for i in range(teeth * 2):
        a0 = i * math.pi / teeth
        r = outer if i % 2 == 0 else inner
        a_start, a_end = a0 - math.pi / teeth * 0.42, a0 + math.pi / teeth * 0.42
        ctx.line_to(cx + r * math.cos(a_start), cy + r * math.sin(a_start))
        ctx.line_to(cx + r * math.cos(a_end), cy + r * math.sin(a_end))
    ctx.close_path()
    circle(ctx, cx, cy, s * 0.15)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    fill(ctx, colour)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)


def star(ctx, cx, cy, s, colour="#ffffff"):
    polygon(ctx, star_points(cx, cy + s * 0.04, s * 0.48, s * 0.21))
    stroke(ctx, colour, s * 0.06, preserve=True)
    fill(ctx, colour)


def podium(ctx, cx, cy, s, colour="#ffffff"):
    """Leaderboard: three bars of a podium with a crown above the winner."""
    bw = s * 0.26
    base = cy + s * 0.40
    for dx, h in ((-1, 0.36), (0, 0.56), (1, 0.26)):
        x = cx + dx * (bw + s * 0.03) - bw / 2
        rounded_rect(ctx, x, base - h * s, bw, h * s, s * 0.04)
        fill(ctx, colour)
    top = base - 0.56 * s - s * 0.06
    polygon(ctx, [(cx - s * 0.12, top), (cx - s * 0.12, top - s * 0.16), (cx - s * 0.05, top - s * 0.08),
                  (cx, top - s * 0.19), (cx + s * 0.05, top - s * 0.08), (cx + s * 0.12, top - s * 0.16),
                  (cx + s * 0.12, top)])
    fill(ctx, colour)


def medal(ctx, cx, cy, s, colour="#ffffff", accent="#ffd166"):
    """Achievements: a medal on a ribbon."""
    polygon(ctx, [(cx - s * 0.26, cy - s * 0.46), (cx - s * 0.08, cy - s * 0.46), (cx + s * 0.06, cy - s * 0.02),
                  (cx - s * 0.10, cy + s * 0.02)])
    fill(ctx, colour)
    polygon(ctx, [(cx + s * 0.26, cy - s * 0.46), (cx + s * 0.08, cy - s * 0.46), (cx - s * 0.06, cy - s * 0.02),
                  (cx + s * 0.10, cy + s * 0.02)])
    fill(ctx, lighter(colour, 0.0))
    circle(ctx, cx, cy + s * 0.16, s * 0.27)
    fill(ctx, colour)
    polygon(ctx, star_points(cx, cy + s * 0.17, s * 0.16, s * 0.07))
    fill(ctx, accent)


def cart(ctx, cx, cy, s, colour="#ffffff"):
    ctx.new_path()
    ctx.move_to(cx - s * 0.44, cy - s * 0.30)
    ctx.line_to(cx - s * 0.30, cy - s * 0.30)
    ctx.line_to(cx - s * 0.18, cy + s * 0.14)
    ctx.line_to(cx + s * 0.32, cy + s * 0.14)
    ctx.line_to(cx + s * 0.42, cy - s * 0.18)
    ctx.line_to(cx - s * 0.26, cy - s * 0.18)
    stroke(ctx, colour, s * 0.08)
    polygon(ctx, [(cx - s * 0.24, cy - s * 0.14), (cx + s * 0.36, cy - s * 0.14), (cx + s * 0.29, cy + s * 0.10),
                  (cx - s * 0.16, cy + s * 0.10)])
    fill(ctx, colour)
    for dx in (-0.14, 0.26):
        circle(ctx, cx + dx * s, cy + s * 0.30, s * 0.08)
        fill(ctx, colour)


def question(ctx, cx, cy, s, colour="#ffffff"):
    text(ctx, "?", cx, cy, s * 0.9, colour)


def speaker(ctx, cx, cy, s, on, colour="#ffffff", off_colour="#ff6b6b"):
    x = cx - s * 0.16
    polygon(ctx, [(x - s * 0.26, cy - s * 0.13), (x - s * 0.12, cy - s * 0.13), (x + s * 0.08, cy - s * 0.32),
                  (x + s * 0.08, cy + s * 0.32), (x - s * 0.12, cy + s * 0.13), (x - s * 0.26, cy + s * 0.13)])
    stroke(ctx, colour, s * 0.05, preserve=True)
    fill(ctx, colour)
    if on:
        for r in (0.2, 0.34):
            ctx.new_path()
            ctx.arc(x + s * 0.12, cy, s * r, -math.pi / 3.2, math.pi / 3.2)
            stroke(ctx, colour, s * 0.07)
    else:
        cross(ctx, cx + s * 0.22, cy, s * 0.32, off_colour, s * 0.08)


def note(ctx, cx, cy, s, on, colour="#ffffff", off_colour="#ff6b6b"):
    """Music: a double note; crossed out when off."""
    hx0, hx1 = cx - s * 0.22, cx + s * 0.20
    hy0, hy1 = cy + s * 0.24, cy + s * 0.16
    for hx, hy in ((hx0, hy0), (hx1, hy1)):
        ctx.save()
        ctx.translate(hx, hy)
        ctx.rotate(-0.35)
        ellipse(ctx, 0, 0, s * 0.13, s * 0.095)
        ctx.restore()
        fill(ctx, colour)
    stem = s * 0.065
    ctx.rectangle(hx0 + s * 0.06, cy - s * 0.30, stem, hy0 - (cy - s * 0.30))
    fill(ctx, colour)
    ctx.rectangle(hx1 + s * 0.06, cy - s * 0.38, stem, hy1 - (cy - s * 0.38))
    fill(ctx, colour)
    polygon(ctx, [(hx0 + s * 0.06, cy - s * 0.30), (hx1 + s * 0.06 + stem, cy - s * 0.38),
                  (hx1 + s * 0.06 + stem, cy - s * 0.24), (hx0 + s * 0.06, cy - s * 0.16)])
    fill(ctx, colour)
    if not on:
        ctx.move_to(cx - s * 0.40, cy + s * 0.40)
        ctx.line_to(cx + s * 0.40, cy - s * 0.40)
        stroke(ctx, off_colour, s * 0.09)


def cross(ctx, cx, cy, s, colour="#ffffff", width=None):
    width = width or s * 0.18
    h = s / 2
    ctx.move_to(cx - h, cy - h)
    ctx.line_to(cx + h, cy + h)
    ctx.move_to(cx + h, cy - h)
    ctx.line_to(cx - h, cy + h)
    stroke(ctx, colour, width)


def house(ctx, cx, cy, s, colour="#ffffff", door="#000000"):
    polygon(ctx, [(cx, cy - s * 0.40), (cx + s * 0.42, cy - s * 0.02), (cx + s * 0.30, cy - s * 0.02),
                  (cx + s * 0.30, cy + s * 0.38), (cx - s * 0.30, cy + s * 0.38), (cx - s * 0.30, cy - s * 0.02),
                  (cx - s * 0.42, cy - s * 0.02)])
    stroke(ctx, colour, s * 0.05, preserve=True)
    fill(ctx, colour)
    rounded_rect(ctx, cx - s * 0.09, cy + s * 0.10, s * 0.18, s * 0.28, s * 0.04)
    fill(ctx, door)


def share(ctx, cx, cy, s, colour="#ffffff"):
    nodes = [(cx + s * 0.24, cy - s * 0.26), (cx - s * 0.24, cy), (cx + s * 0.24, cy + s * 0.26)]
    ctx.move_to(*nodes[0])
    ctx.line_to(*nodes[1])
    ctx.line_to(*nodes[2])
    stroke(ctx, colour, s * 0.08)
    for x, y in nodes:
        circle(ctx, x, y, s * 0.13)
        fill(ctx, colour)


def retry(ctx, cx, cy, s, colour="#ffffff"):
    r = s * 0.30
    ctx.new_path()
    ctx.arc(cx, cy, r, -math.pi * 0.35, math.pi * 1.45)
    stroke(ctx, colour, s * 0.11, cap=cairo.LINE_CAP_BUTT)
    a = -math.pi * 0.35
    tip = (cx + r * math.cos(a), cy + r * math.sin(a))
    polygon(ctx, [(tip[0] - s * 0.16, tip[1] - s * 0.10), (tip[0] + s * 0.14, tip[1] - s * 0.12),
                  (tip[0] + s * 0.02, tip[1] + s * 0.16)])
    fill(ctx, colour)


def video(ctx, cx, cy, s, colour="#ffffff"):
    rounded_rect(ctx, cx - s * 0.42, cy - s * 0.26, s * 0.58, s * 0.52, s * 0.08)
    fill(ctx, colour)
    polygon(ctx, [(cx + s * 0.18, cy - s * 0.06), (cx + s * 0.44, cy - s * 0.24), (cx + s * 0.44, cy + s * 0.24),
                  (cx + s * 0.18, cy + s * 0.06)])
    fill(ctx, colour)


def lock(ctx, cx, cy, s, body="#ffc93c", shackle="#d9dcef"):
    ctx.new_path()
    ctx.arc(cx, cy - s * 0.12, s * 0.24, math.pi, 0)
    ctx.line_to(cx + s * 0.24, cy + s * 0.02)
    ctx.move_to(cx - s * 0.24, cy + s * 0.02)
    ctx.line_to(cx - s * 0.24, cy - s * 0.12)
    stroke(ctx, shackle, s * 0.11, cap=cairo.LINE_CAP_BUTT)
    rounded_rect(ctx, cx - s * 0.36, cy - s * 0.02, s * 0.72, s * 0.50, s * 0.08)
    fill(ctx, linear(0, cy, 0, cy + s * 0.5, [(0, lighter(body, 0.2)), (1, darker(body, 0.15))]))
    circle(ctx, cx, cy + s * 0.18, s * 0.07)
    fill(ctx, darker(body, 0.55))
    ctx.rectangle(cx - s * 0.03, cy + s * 0.18, s * 0.06, s * 0.16)
    fill(ctx, darker(body, 0.55))


def chevron_up(ctx, cx, cy, s, colour):
    ctx.move_to(cx - s * 0.4, cy + s * 0.2)
    ctx.line_to(cx, cy - s * 0.2)
    ctx.line_to(cx + s * 0.4, cy + s * 0.2)
    stroke(ctx, colour, s * 0.18)


def tick(ctx, cx, cy, s, colour="#ffffff", progress=1.0, width=None):
    """A check mark drawn up to `progress` (0..1) of its length."""
    points = [(cx - s * 0.32, cy + s * 0.02), (cx - s * 0.08, cy + s * 0.26), (cx + s * 0.36, cy - s * 0.26)]
    lengths = [math.dist(points[0], points[1]), math.dist(points[1], points[2])]
    remaining = progress * sum(lengths)
    ctx.new_path()
    ctx.move_to(*points[0])
    for i, length in enumerate(lengths):
        if remaining <= 0:
            break
        t = min(1.0, remaining / length)
        x = points[i][0] + (points[i + 1][0] - points[i][0]) * t
        y = points[i][1] + (points[i + 1][1] - points[i][1]) * t
        ctx.line_to(x, y)
        remaining -= length
    stroke(ctx, colour, width or s * 0.16)


BOOSTER_ICONS = {1: magnet, 2: hourglass, 3: bullet, 4: shield}


def booster(ctx, b, cx, cy, s, colour="#ffffff"):
    BOOSTER_ICONS[b](ctx, cx, cy, s, colour)
