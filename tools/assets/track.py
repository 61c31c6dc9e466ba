"""Pictures of the run's playfield: background, lane tiles and side lines, the
character and its frames, coins, bricks, wipers, pickups, bullets and the
invisible lane zones. Their sizes come from geometry.py."""

import math
import random

import cairo

import geometry as g
import icons
from canvas import (Picture, circle, ellipse, fill, glow, gloss, linear, polygon, radial,
                    rounded_rect, soft_shadow, star_points, stroke)
from palette import (BOOSTER_COLOURS, CREAM, GOLD, INDIGO, INK, LANE, ORANGE, RED, RED_DARK, TEAL,
                     VIOLET, darker, lighter, with_alpha)


# ---------------------------------------------------------------- background


def play_background():
    w, h = g.PLAY_BACKGROUND
    p = Picture(w, h)
    c = p.ctx
    c.rectangle(0, 0, w, h)
    fill(c, linear(0, 0, 0, h, [(0, "#0d0f24"), (0.5, "#1a1d45"), (1, "#0d0f24")]))
    # A faint diamond lattice, the ground far below the track.
    c.save()
    step = 64
    for x in range(-h, w + h, step):
        c.move_to(x, 0)
        c.line_to(x + h, h)
        c.move_to(x + h, 0)
        c.line_to(x, h)
    stroke(c, with_alpha("#6f76d9", 0.06), 2)
    c.restore()
    rng = random.Random(11)
    # About one star in every 5 500 square units.
    for _ in range(w * h // 5500):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        r = rng.choice((1.0, 1.4, 2.0, 2.8))
        circle(c, x, y, r)
        fill(c, with_alpha(rng.choice((CREAM, "#9aa3ff", ORANGE)), rng.uniform(0.15, 0.5)))
    return p


# ---------------------------------------------------------------- lane tile


def lane_tile():
    w, h = g.LANE_TILE
    lane = g.LANE_MOVE
    p = Picture(w, h)
    c = p.ctx
    c.rectangle(0, 0, w, h)
    fill(c, linear(0, 0, w, 0, [(0, darker(LANE, 0.25)), (0.5, LANE), (1, darker(LANE, 0.25))]))
    # Each lane a shade apart, so the three read at a glance.
    for i in range(3):
        c.rectangle(i * lane + 10, 0, lane - 20, h)
        fill(c, with_alpha("#2d3263", 0.55 if i == 1 else 0.35))
    rng = random.Random(5)
    for _ in range(900):
        x, y = rng.uniform(4, w - 4), rng.uniform(4, h - 4)
        circle(c, x, y, rng.choice((0.8, 1.2, 1.6)))
        fill(c, with_alpha("#8f95d6", rng.uniform(0.05, 0.16)))
    # Dashed dividers: period 100 divides the tile height, so tiles join.
    for x in (lane, 2 * lane):
        for y in range(0, h, 100):
            rounded_rect(c, x - 4, y + 22, 8, 56, 4)
            fill(c, with_alpha(CREAM, 0.55))
    # Upward chevrons in every lane, staggered, telling the way of the run;
    # all inside the tile, so none is cut where two tiles meet.
    for i in range(3):
        cx = i * lane + lane / 2
        for k in range(4):
            y = k * 400 + 120 + i * 110
            for j in range(2):
                icons.chevron_up(c, cx, y + j * 34, 56, with_alpha("#8a92ff", 0.16))
    for x in (3, w - 3):
        c.move_to(x, 0)
        c.line_to(x, h)
        stroke(c, with_alpha(ORANGE, 0.85), 4, cap=cairo.LINE_CAP_BUTT)
    return p


def side_line(variant, inner_edge_right):
    """A margin strip: ground outside, a kerb along the track edge. The
    "Right" pictures stand left of the track with their kerb on the right."""
    w, h = g.SIDE_LINE
    p = Picture(w, h)
    c = p.ctx
    if not inner_edge_right:
        c.translate(w, 0)
        c.scale(-1, 1)
    c.rectangle(0, 0, w, h)
    fill(c, linear(0, 0, w, 0, [(0, "#101230"), (1, "#1a1d42")]))
    for y in range(0, h, 80):
        c.move_to(0, y + 40)
        c.line_to(100, y)
        stroke(c, with_alpha("#5c63c9", 0.10), 3)
    kerb_x, kerb_w = 108, 32
    if variant == 1:
        for y in range(0, h, 100):
            c.rectangle(kerb_x, y, kerb_w, 50)
            fill(c, RED)
            c.rectangle(kerb_x, y + 50, kerb_w, 50)
            fill(c, CREAM)
        c.rectangle(kerb_x - 6, 0, 6, h)
        fill(c, darker(INDIGO, 0.3))
    else:
        c.rectangle(kerb_x, 0, kerb_w, h)
        fill(c, linear(kerb_x, 0, kerb_x + kerb_w, 0, [(0, "#0f3b45"), (1, "#16555f")]))
        c.move_to(kerb_x + kerb_w / 2, 0)
        c.line_to(kerb_x + kerb_w / 2, h)
        stroke(c, with_alpha(TEAL, 0.35), 14, cap=cairo.LINE_CAP_BUTT)
        c.move_to(kerb_x + kerb_w / 2, 0)
        c.line_to(kerb_x + kerb_w / 2, h)
        stroke(c, lighter(TEAL, 0.4), 4, cap=cairo.LINE_CAP_BUTT)
        for y in range(50, h, 100):
            circle(c, kerb_x + kerb_w / 2, y, 6)
            fill(c, lighter(TEAL, 0.6))
            circle(c, kerb_x + kerb_w / 2, y, 12)
            fill(c, with_alpha(TEAL, 0.25))
    # Lamp posts on the ground every 400, the same on both variants.
    for y in range(200, h, 400):
        circle(c, 48, y, 16)
        fill(c, radial(48, y, 0, 16, [(0, with_alpha(ORANGE, 0.9)), (1, with_alpha(ORANGE, 0))]))
        circle(c, 48, y, 5)
        fill(c, lighter(ORANGE, 0.5))
    return p


# ---------------------------------------------------------------- character

BODY = (52.5, 64, 46, 48)  # centre x, centre y, radius x, radius y (cairo, y down)
BELT_Y = g.CHARACTER[1] - 22.859  # the booster icons' row


def _body_path(c):
    ellipse(c, BODY[0], BODY[1], BODY[2], BODY[3])


def character(colour, eyes="open", hurt=False, scale=1):
    """The character; `scale` draws it larger, still as vectors (the splash)."""
    w, h = g.CHARACTER
    p = Picture(round(w * scale), round(h * scale))
    c = p.ctx
    c.scale(scale, scale)
    cx = BODY[0]
    body_colour = RED if hurt else colour
    outline = INK
    # Feet.
    for fx in (cx - 19, cx + 19):
        ellipse(c, fx, h - 8, 14, 7)
        fill(c, darker(body_colour, 0.45))
    # Antenna.
    c.move_to(cx, 18)
    c.line_to(cx + 3, 7)
    stroke(c, outline, 3)
    circle(c, cx + 3, 6, 5)
    fill(c, CREAM if not hurt else ORANGE)
    _body_path(c)
    fill(c, radial(cx - 14, 44, 4, 62, [(0, lighter(body_colour, 0.45)), (0.6, body_colour),
                                        (1, darker(body_colour, 0.35))]))
    # Belt across the lower body, where the booster icons appear.
    c.save()
    _body_path(c)
    c.clip()
    c.rectangle(0, BELT_Y - 11, w, 22)
    fill(c, darker(body_colour, 0.42))
    c.rectangle(0, BELT_Y - 11, w, 2)
    fill(c, with_alpha(CREAM, 0.35))
    c.restore()
    _body_path(c)
    stroke(c, outline, 3)
    # Visor with the eyes.
    rounded_rect(c, cx - 33, 36, 66, 36, 17)
    fill(c, linear(0, 36, 0, 72, [(0, "#2a2f66"), (1, "#151833")]))
    rounded_rect(c, cx - 33, 36, 66, 36, 17)
    stroke(c, outline, 2.5)
    for ex in (cx - 15, cx + 15):
        if eyes == "open":
            ellipse(c, ex, 54, 9, 11)
            fill(c, "#ffffff")
            circle(c, ex + 2, 56, 5)
            fill(c, "#16193a")
            circle(c, ex + 4, 52, 2)
            fill(c, "#ffffff")
        elif eyes == "closed":
            c.new_path()
            c.arc(ex, 52, 8, math.pi * 0.15, math.pi * 0.85)
            stroke(c, CREAM, 3.5)
        else:  # hurt: crossed eyes
            icons.cross(c, ex, 54, 12, CREAM, 3.5)
    if hurt:
        for sx, sy in ((14, 22), (92, 26), (84, 8)):
            polygon(c, star_points(sx, sy, 7, 3))
            fill(c, GOLD)
    # Highlight.
    ellipse(c, cx - 22, 30, 10, 6)
    fill(c, with_alpha("#ffffff", 0.35))
    return p


def character_glow():
    """The powered-up overlay: a light aura and sheen over the character's
    shape, translucent so the blinking face shows through."""
    w, h = g.CHARACTER
    p = Picture(w, h)
    c = p.ctx
    glow(c, _body_path, with_alpha("#8ff7ff", 0.9), spread=5)
    _body_path(c)
    fill(c, radial(BODY[0] - 10, BODY[1] - 14, 4, 56, [(0, with_alpha("#ffffff", 0.55)),
                                                       (1, with_alpha("#7ff0ff", 0.18))]))
    _body_path(c)
    stroke(c, with_alpha("#e8feff", 0.95), 3)
    return p


def character_shadow():
    w, h = g.SHADOW
    p = Picture(w, h)
    c = p.ctx
    c.save()
    c.translate(w / 2, h / 2)
    c.scale(w / 2, h / 2)
    circle(c, 0, 0, 1)
    fill(c, radial(0, 0, 0, 1, [(0, (0, 0, 0, 0.55)), (0.7, (0, 0, 0, 0.3)), (1, (0, 0, 0, 0))]))
    c.restore()
    return p


def character_icon(b):
    w, h = g.CHARACTER_ICON
    p = Picture(w, h)
    c = p.ctx
    circle(c, w / 2, h / 2, w / 2 - 1)
    fill(c, BOOSTER_COLOURS[b])
    circle(c, w / 2, h / 2, w / 2 - 1)
    stroke(c, CREAM, 1.5)
    icons.booster(c, b, w / 2, h / 2, w * 0.62)
    return p


# ---------------------------------------------------------------- track objects


def coin_picture():
    w, h = g.COIN
    p = Picture(w, h)
    icons.coin(p.ctx, w / 2, h / 2 - 1, w / 2 - 2)
    return p


def brick():
    w, h = g.BRICK
    p = Picture(w, h)
    c = p.ctx

    def block(ctx):
        rounded_rect(ctx, 1.5, 1.5, w - 3, h - 3, 9)

    block(c)
    fill(c, linear(0, 0, 0, h, [(0, lighter(RED, 0.12)), (1, RED_DARK)]))
    c.save()
    block(c)
    c.clip()
    mortar = with_alpha(darker(RED_DARK, 0.45), 0.9)
    rows = 3
    row_h = (h - 6) / rows
    for r in range(rows):
        y = 3 + r * row_h
        c.move_to(0, y + row_h)
        c.line_to(w, y + row_h)
        offset = 0 if r % 2 == 0 else 26
        for x in range(int(offset) + 26, w, 52):
            c.move_to(x, y)
            c.line_to(x, y + row_h)
        stroke(c, mortar, 3, cap=cairo.LINE_CAP_BUTT)
        c.rectangle(0, y + 2, w, 3)
        fill(c, with_alpha("#ffffff", 0.13))
    c.restore()
    block(c)
    stroke(c, darker(RED_DARK, 0.5), 3)
    # Warning lights on the top corners.
    for x in (16, w - 16):
        circle(c, x, 12, 5)
        fill(c, GOLD)
    return p


def _hazard_stripes(c, x0, y0, x1, y1, period=22):
    c.save()
    c.rectangle(x0, y0, x1 - x0, y1 - y0)
    c.clip()
    c.rectangle(x0, y0, x1 - x0, y1 - y0)
    fill(c, GOLD)
    for x in range(int(x0) - int(y1 - y0), int(x1) + period, period):
        polygon(c, [(x, y1), (x + period / 2, y1), (x + period / 2 + (y1 - y0), y0), (x + (y1 - y0), y0)])
        fill(c, INK)
    c.restore()


def push_arm(tip_right):
    """A sweeping bar whose paddle end enters the track; the other end stays
    far off-screen."""
    w, h = g.PUSH_ARM
    p = Picture(w, h)
    c = p.ctx
    if not tip_right:
        c.translate(w, 0)
        c.scale(-1, 1)
    bar_top, bar_h = 12, 20
    c.rectangle(0, bar_top, w - 56, bar_h)
    fill(c, linear(0, bar_top, 0, bar_top + bar_h, [(0, "#c9cde8"), (0.5, "#8288b3"), (1, "#4a4f7a")]))
    for x in range(40, w - 200, 120):
        c.rectangle(x, bar_top, 6, bar_h)
        fill(c, with_alpha(INK, 0.35))
    _hazard_stripes(c, w - 210, bar_top, w - 56, bar_top + bar_h)
    c.rectangle(0, bar_top, w - 56, bar_h)
    stroke(c, INK, 2)
    # The paddle: a rubber-edged block the full height of the picture.
    rounded_rect(c, w - 60, 1, 58, h - 2, 10)
    fill(c, linear(0, 0, 0, h, [(0, lighter(ORANGE, 0.25)), (1, darker(ORANGE, 0.25))]))
    rounded_rect(c, w - 60, 1, 58, h - 2, 10)
    stroke(c, INK, 2.5)
    rounded_rect(c, w - 16, 3, 13, h - 6, 6)
    fill(c, "#2a2d4a")
    gloss(c, w - 60, 1, 58, h - 2, 10, 0.3)
    return p


def pull_arm(tip_right):
    """A telescopic arm with a claw: it darts out and snaps back."""
    w, h = g.PULL_ARM
    p = Picture(w, h)
    c = p.ctx
    if not tip_right:
        c.translate(w, 0)
        c.scale(-1, 1)
    sections = [(0, w - 320, 16), (w - 330, w - 170, 14), (w - 180, w - 50, 12)]
    for x0, x1, bh in sections:
        y = h / 2 - bh / 2
        c.rectangle(x0, y, x1 - x0, bh)
        fill(c, linear(0, y, 0, y + bh, [(0, "#d8ccff"), (0.5, VIOLET), (1, darker(VIOLET, 0.4))]))
        c.rectangle(x0, y, x1 - x0, bh)
        stroke(c, INK, 2)
        c.rectangle(x1 - 10, y - 3, 10, bh + 6)
        fill(c, "#2b2560")
    # Claw head: a C that opens toward the track.
    hx = w - 52
    c.new_path()
    c.move_to(hx, 2)
    c.line_to(w - 8, 2)
    c.curve_to(w, 2, w, 14, w - 10, 16)
    c.line_to(hx + 22, 18)
    c.line_to(hx + 22, h - 18)
    c.line_to(w - 10, h - 16)
    c.curve_to(w, h - 14, w, h - 2, w - 8, h - 2)
    c.line_to(hx, h - 2)
    c.close_path()
    fill(c, linear(0, 0, 0, h, [(0, lighter(VIOLET, 0.3)), (1, darker(VIOLET, 0.3))]), preserve=True)
    stroke(c, INK, 2.5)
    for y in (9, h - 9):
        circle(c, w - 10, y, 4.5)
        fill(c, lighter(TEAL, 0.3))
    circle(c, hx + 12, h / 2, 6)
    fill(c, TEAL)
    return p


def wiper_base(pull):
    w, h = g.WIPER_BASE
    p = Picture(w, h)
    c = p.ctx
    cx, cy = w / 2, h / 2
    accent = VIOLET if pull else ORANGE
    soft_shadow(c, lambda ctx: circle(ctx, cx, cy, 44), spread=4, dy=3)
    if pull:
        points = [(cx + 44 * math.cos(a), cy + 44 * math.sin(a))
                  for a in (math.pi / 6 + k * math.pi / 3 for k in range(6))]
        polygon(c, points)
    else:
        circle(c, cx, cy, 44)
    fill(c, linear(0, 0, 0, h, [(0, "#4b5088"), (1, "#20234a")]), preserve=True)
    stroke(c, INK, 3)
    circle(c, cx, cy, 30)
    fill(c, linear(0, cy - 30, 0, cy + 30, [(0, lighter(accent, 0.3)), (1, darker(accent, 0.3))]),
         preserve=True)
    stroke(c, INK, 2.5)
    circle(c, cx, cy, 11)
    fill(c, "#1d2046")
    circle(c, cx, cy, 4)
    fill(c, CREAM)
    for k in range(6):
        a = k * math.pi / 3
        circle(c, cx + 37 * math.cos(a), cy + 37 * math.sin(a), 3.2)
        fill(c, "#aab0dd")
    return p


def pickup(b):
    w, h = g.PICKUP
    p = Picture(w, h)
    c = p.ctx
    cx, cy, r = w / 2, h / 2, w / 2 - 5
    colour = BOOSTER_COLOURS[b]
    glow(c, lambda ctx: circle(ctx, cx, cy, r), with_alpha(colour, 0.8), spread=4)
    circle(c, cx, cy, r)
    fill(c, radial(cx - 8, cy - 10, 2, r + 6, [(0, lighter(colour, 0.45)), (1, darker(colour, 0.3))]))
    circle(c, cx, cy, r)
    stroke(c, CREAM, 3)
    circle(c, cx, cy, r - 6)
    stroke(c, with_alpha("#ffffff", 0.35), 1.5)
    icons.booster(c, b, cx, cy, r * 1.1)
    ellipse(c, cx - 10, cy - 17, 10, 5)
    fill(c, with_alpha("#ffffff", 0.4))
    return p


def bullet_picture():
    w, h = g.BULLET
    p = Picture(w, h)
    c = p.ctx

    def shape(ctx):
        ctx.new_path()
        ctx.move_to(w / 2, 1)
        ctx.curve_to(w - 1, 10, w - 2, 20, w - 3, h - 5)
        ctx.curve_to(w - 4, h - 1, 4, h - 1, 3, h - 5)
        ctx.curve_to(2, 20, 1, 10, w / 2, 1)
        ctx.close_path()

    shape(c)
    fill(c, linear(0, 0, 0, h, [(0, "#fff6c9"), (0.35, GOLD), (1, with_alpha(ORANGE, 0.9))]))
    shape(c)
    stroke(c, darker(ORANGE, 0.3), 1.5)
    ellipse(c, w / 2, 14, 3, 8)
    fill(c, with_alpha("#ffffff", 0.9))
    return p


def lane_zone():
    """Fully transparent: the touch zone is its bounding box, nothing shows."""
    w, h = g.LANE_ZONE
    return Picture(w, h)


def pictures():
    out = {
        "bg1.png": play_background(),
        "lane_bg.png": lane_tile(),
        "side_line_Right_1.png": side_line(1, True),
        "side_line_Right_2.png": side_line(2, True),
        "side_line_Left_1.png": side_line(1, False),
        "side_line_Left_2.png": side_line(2, False),
        "char_1.png": character(ORANGE, "open"),
        "char_2.png": character(ORANGE, "closed"),
        "char_1_1.png": character_glow(),
        "char_3.png": character(ORANGE, "hurt", hurt=True),
        "char_2_1.png": character(TEAL, "open"),
        "char_2_2.png": character(TEAL, "closed"),
        "back.png": character_shadow(),
        "btn_magnet_time.png": character_icon(1),
        "btn_slowmo_time.png": character_icon(2),
        "bullet_time.png": character_icon(3),
        "btn_shield_time.png": character_icon(4),
        "coin.png": coin_picture(),
        "obstacle.png": brick(),
        "wiper_2.png": push_arm(tip_right=True),
        "wiper_3.png": push_arm(tip_right=False),
        "wiper_1.png": wiper_base(pull=False),
        "pull_2.png": pull_arm(tip_right=True),
        "pull_3.png": pull_arm(tip_right=False),
        "pull_1.png": wiper_base(pull=True),
        "game_magnet.png": pickup(1),
        "game_slowmo.png": pickup(2),
        "game_bullet.png": pickup(3),
        "game_shield.png": pickup(4),
        "bullet.png": bullet_picture(),
        "btn_left.png": lane_zone(),
        "btn_right.png": lane_zone(),
    }
    return out
