"""Full-screen pictures, panels and their parts for the splash, menu, store,
pause, game over, continue offer, help, achievement list and reward popup.

A panel's size follows the places its screen puts buttons and labels on it;
each function notes the design-space span it has to hold."""

import math
import random

import cairo

import geometry as g
import icons
import track
from canvas import (Picture, circle, ellipse, fill, gloss, linear, paragraph, polygon, radial,
                    rounded_rect, soft_shadow, star_points, stroke, text)
from palette import (BOOSTER_COLOURS, BOOSTER_NAMES, CREAM, GOLD, INDIGO, INDIGO_LIGHT, INK,
                     ORANGE, VIOLET, darker, lighter, with_alpha)

# Full-screen pictures placed at raw (384, 512) reach the top of the tallest window.
SCREEN_W = 768
FULL_H = 2 * (g.TALLEST_VISIBLE_HEIGHT - 512)


# ---------------------------------------------------------------- shared parts


def panel(c, w, h, title=None, colour=INDIGO, radius=34, header_h=86):
    """A framed panel filling (0, 0, w, h), with a title ribbon on top."""
    inset = 6
    soft_shadow(c, lambda ctx: rounded_rect(ctx, inset, inset, w - 2 * inset, h - 2 * inset, radius),
                (0, 0, 0, 0.45), spread=6, dy=4)
    rounded_rect(c, inset, inset, w - 2 * inset, h - 2 * inset, radius)
    fill(c, linear(0, 0, 0, h, [(0, lighter(colour, 0.08)), (1, darker(colour, 0.35))]))
    rounded_rect(c, inset + 7, inset + 7, w - 2 * inset - 14, h - 2 * inset - 14, radius - 7)
    stroke(c, with_alpha(ORANGE, 0.75), 3)
    rounded_rect(c, inset, inset, w - 2 * inset, h - 2 * inset, radius)
    stroke(c, INK, 4)
    # Sparse diagonal sheen.
    c.save()
    rounded_rect(c, inset + 9, inset + 9, w - 2 * inset - 18, h - 2 * inset - 18, radius - 9)
    c.clip()
    for x in range(-h, w, 90):
        polygon(c, [(x, h), (x + 30, h), (x + 30 + h, 0), (x + h, 0)])
        fill(c, with_alpha("#ffffff", 0.025))
    c.restore()
    if title:
        ribbon(c, w / 2, inset + header_h / 2 + 4, min(w - 80, 420), header_h - 24, title)


def ribbon(c, cx, cy, w, h, label, colour=ORANGE, text_colour=INK):
    left, top = cx - w / 2, cy - h / 2
    tail = h * 0.45
    for side in (-1, 1):
        x = cx + side * w / 2
        polygon(c, [(x - side * tail, top + h * 0.25), (x + side * tail, top + h * 0.25),
                    (x + side * tail * 0.4, top + h * 0.75), (x + side * tail, top + h * 1.2),
                    (x - side * tail, top + h * 1.2)])
        fill(c, darker(colour, 0.35))
    rounded_rect(c, left, top, w, h, 12)
    fill(c, linear(0, top, 0, top + h, [(0, lighter(colour, 0.25)), (1, darker(colour, 0.1))]))
    rounded_rect(c, left, top, w, h, 12)
    stroke(c, INK, 3)
    gloss(c, left, top, w, h, 12, 0.25)
    text(c, label, cx, cy, h * 0.56, text_colour, max_width=w - 40)


def inset_box(c, x, y, w, h, r=18, alpha=0.45):
    rounded_rect(c, x, y, w, h, r)
    fill(c, with_alpha(INK, alpha))
    rounded_rect(c, x, y, w, h, r)
    stroke(c, with_alpha(CREAM, 0.15), 2)


def paste(c, picture, cx, cy, scale=1.0):
    """Draws another picture centred on (cx, cy)."""
    surface = picture.surface
    w, h = surface.get_width(), surface.get_height()
    c.save()
    c.translate(cx - w * scale / 2, cy - h * scale / 2)
    c.scale(scale, scale)
    c.set_source_surface(surface, 0, 0)
    c.get_source().set_filter(cairo.FILTER_GOOD)
    c.paint()
    c.restore()


def bokeh(c, w, h, seed, count, colours):
    """Soft out-of-focus lights."""
    rng = random.Random(seed)
    for _ in range(count):
        x, y, r = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(20, 90)
        colour = rng.choice(colours)
        circle(c, x, y, r)
        fill(c, radial(x, y, 0, r, [(0, with_alpha(colour, rng.uniform(0.05, 0.14))),
                                    (1, with_alpha(colour, 0))]))


# ---------------------------------------------------------------- backgrounds


def menu_background():
    """The menu and the achievement list stand on it at raw (384, 512): on a
    768 x 1024 window its middle 1024 rows show, taller windows see more of
    its upper part, so it has no focal point of its own."""
    w, h = SCREEN_W, FULL_H
    p = Picture(w, h)
    c = p.ctx
    c.rectangle(0, 0, w, h)
    fill(c, linear(0, 0, 0, h, [(0, "#0e1030"), (0.45, "#2a2470"), (0.62, "#3b2f86"),
                                (0.8, "#1c1c4c"), (1, "#0e1030")]))
    # A perspective track running to a horizon a little above the middle.
    horizon = h * 0.5 - 40
    vx = w / 2
    for i, x in enumerate(range(-1400, w + 1400, 200)):
        c.move_to(vx, horizon)
        c.line_to(x, h)
        stroke(c, with_alpha("#8b86ff", 0.10 if i % 2 else 0.05), 3)
    y = horizon + 6
    step = 8.0
    while y < h:
        c.move_to(0, y)
        c.line_to(w, y)
        stroke(c, with_alpha("#8b86ff", 0.07), 2)
        step *= 1.22
        y += step
    glow_y = horizon
    c.rectangle(0, glow_y - 160, w, 320)
    fill(c, linear(0, glow_y - 160, 0, glow_y + 160, [(0, with_alpha(ORANGE, 0)),
                                                      (0.5, with_alpha(ORANGE, 0.22)),
                                                      (1, with_alpha(ORANGE, 0))]))
    bokeh(c, w, horizon, 3, 40, (CREAM, "#9aa3ff", ORANGE))
    rng = random.Random(9)
    for _ in range(260):
        x, y = rng.uniform(0, w), rng.uniform(0, horizon - 60)
        circle(c, x, y, rng.choice((0.9, 1.3, 1.8)))
        fill(c, with_alpha(CREAM, rng.uniform(0.2, 0.7)))
    return p


def overlay():
    """The dimming backdrop; screens stretch it to twice its height."""
    p = Picture(SCREEN_W, 1200)
    p.ctx.rectangle(0, 0, SCREEN_W, 1200)
    fill(p.ctx, (0.02, 0.02, 0.08, 0.66))
    return p


def splash():
    """768 x 1024, shown before the archive is unpacked. Its lower part is
    light: the black "Loading..." label sits at design y 200."""
    w, h = 768, 1024
    p = Picture(w, h)
    c = p.ctx
    c.rectangle(0, 0, w, h)
    fill(c, linear(0, 0, 0, h, [(0, "#2a2470"), (0.5, "#7b5ac8"), (0.68, "#f6b36b"),
                                (0.8, CREAM), (1, "#fff8e3")]))
    cx = w / 2
    for k in range(24):
        a0 = k * math.pi * 2 / 24
        polygon(c, [(cx, 470), (cx + 1400 * math.cos(a0), 470 + 1400 * math.sin(a0)),
                    (cx + 1400 * math.cos(a0 + 0.13), 470 + 1400 * math.sin(a0 + 0.13))])
        fill(c, with_alpha("#ffffff", 0.05))
    # Track in perspective under the mascot.
    polygon(c, [(cx - 60, 560), (cx + 60, 560), (cx + 330, h), (cx - 330, h)])
    fill(c, linear(0, 560, 0, h, [(0, with_alpha("#2a2f66", 0.0)), (0.25, with_alpha("#2a2f66", 0.5)),
                                  (1, with_alpha("#2a2f66", 0.18))]))
    for side in (-1, 1):
        c.move_to(cx + side * 20, 560)
        c.line_to(cx + side * 110, h)
        stroke(c, with_alpha(CREAM, 0.5), 4)
    title_art(c, cx, 230, 640, 150)
    text(c, "LANE RUNNER", cx, 330, 40, CREAM, outline=INK, outline_width=3)
    mascot = track.character(ORANGE, "open", scale=2.4)
    soft_shadow(c, lambda ctx: ellipse(ctx, cx, 640, 120, 26), (0, 0, 0, 0.25), spread=8, dy=0)
    paste(c, mascot, cx, 520)
    for x, y, r in ((190, 560, 30), (590, 520, 26), (250, 420, 20), (540, 640, 22)):
        icons.coin(c, x, y, r)
    return p


def title_art(c, cx, cy, w, h, label="KELVARA"):
    size = h * 0.78
    c.save()
    c.translate(cx, cy)
    c.transform(cairo.Matrix(1, 0, -0.14, 1, 0, 0))
    text(c, label, 0, 6, size, darker(ORANGE, 0.5), outline=INK, outline_width=9, max_width=w - 40)
    text(c, label, 0, 0, size, linear(0, -size / 2, 0, size / 2, [(0, "#ffe27a"), (0.5, ORANGE),
                                                                (1, darker(ORANGE, 0.2))]),
         outline=INK, outline_width=6, max_width=w - 40)
    c.restore()


def title_1():
    w, h = 620, 130
    p = Picture(w, h)
    title_art(p.ctx, w / 2, h / 2 - 4, w, h)
    return p


def title_2():
    w, h = 480, 72
    p = Picture(w, h)
    ribbon(p.ctx, w / 2, h / 2 - 4, w - 110, h - 18, "LANE RUNNER", colour=VIOLET, text_colour=CREAM)
    return p


# ---------------------------------------------------------------- overlays' panels


def paused_screen():
    """At (384, 550.25): resume, retry and the home / music / sound row sit
    between design y 330 and 688."""
    w, h = 500, 640
    p = Picture(w, h)
    panel(p.ctx, w, h, "PAUSED")
    return p


def game_over_screen():
    """At (384, 550.25): three size-63 labels at design y 735, 670, 605 in the
    inset; retry at 506, store at 386, the round row at 276."""
    w, h = 660, 740
    p = Picture(w, h)
    c = p.ctx
    panel(c, w, h, "GAME OVER", colour=INDIGO)
    inset_box(c, 30, 130, w - 60, 220)
    for y in (218, 283):
        c.move_to(70, y)
        c.line_to(w - 70, y)
        stroke(c, with_alpha(CREAM, 0.12), 2)
    return p


def continue_bg():
    """At (384, 512): continue at design y 522 and skip at 402 below the offer."""
    w, h = 560, 600
    p = Picture(w, h)
    c = p.ctx
    panel(c, w, h, "CONTINUE?", colour=INDIGO)
    inset_box(c, 40, 112, w - 80, 112)
    icons.video(c, 110, 168, 64, ORANGE)
    paragraph(c, "WATCH A SHORT VIDEO AND KEEP YOUR RUN GOING", 160, 150, 22, CREAM, w - 220,
              family="Play", bold=True, line_height=1.35)
    # Continues are counted until game over, not per run: a run retried from
    # the pause screen goes on with the continues already taken.
    text(c, "TWO CONTINUES UNTIL GAME OVER", w / 2, 520, 22, with_alpha(CREAM, 0.6))
    return p


def help_screen(track_pictures):
    """At (384, 512), 700 x 900: the rules in pictures."""
    w, h = 700, 900
    p = Picture(w, h)
    c = p.ctx
    panel(c, w, h, "HOW TO PLAY", colour=INDIGO)
    rows = [
        ("lanes", "TAP THE LEFT OR RIGHT HALF OF THE SCREEN TO CHANGE LANE."),
        ("obstacle.png", "BRICKS END THE RUN. KEEP TO A FREE LANE."),
        ("wiper", "WIPERS SWEEP IN AND SHOVE YOU ONE LANE ASIDE."),
        ("coin.png", "COLLECT COINS TO BUY AND UPGRADE BOOSTERS."),
    ]
    y = 136
    for key, line in rows:
        inset_box(c, 36, y - 48, w - 72, 96, alpha=0.3)
        if key == "lanes":
            rounded_rect(c, 70, y - 38, 100, 76, 8)
            stroke(c, CREAM, 3)
            c.move_to(120, y - 38)
            c.line_to(120, y + 38)
            stroke(c, with_alpha(CREAM, 0.6), 2)
            for side in (-1, 1):
                cx = 120 + side * 25
                c.move_to(cx - side * 8, y - 10)
                c.line_to(cx + side * 8, y)
                c.line_to(cx - side * 8, y + 10)
                stroke(c, ORANGE, 5)
        elif key == "wiper":
            paste(c, track_pictures["wiper_1.png"], 92, y, 0.62)
            c.save()
            c.rectangle(92, y - 30, 110, 60)
            c.clip()
            paste(c, track_pictures["wiper_2.png"], 92 + 60 - 500 * 0.7 + 40, y, 0.7)
            c.restore()
        else:
            paste(c, track_pictures[key], 120, y, 0.8 if key == "obstacle.png" else 1.0)
        paragraph(c, line, 220, y - 14, 22, CREAM, w - 270, family="Play", bold=True,
                  line_height=1.3)
        y += 104
    text(c, "BOOSTERS", w / 2, y - 22, 30, ORANGE, outline=INK, outline_width=2)
    lines = {1: "PULLS IN COINS AND PICKUPS", 2: "HALVES THE SPEED",
             3: "FIRES AT BRICKS", 4: "BREAKS BRICKS YOU MEET"}
    for b in range(1, 5):
        col, row = (b - 1) % 2, (b - 1) // 2
        x0 = 46 + col * 310
        y0 = y + row * 98
        inset_box(c, x0, y0, 298, 90, alpha=0.3)
        paste(c, track_pictures["game_%s.png" % BOOSTER_NAMES[b]], x0 + 48, y0 + 46, 0.9)
        text(c, BOOSTER_NAMES[b].upper(), x0 + 96, y0 + 28, 24, BOOSTER_COLOURS[b], align="left",
             outline=INK, outline_width=2)
        paragraph(c, lines[b], x0 + 96, y0 + 56, 16, CREAM, 190, family="Play", bold=True,
                  line_height=1.25)
    y += 2 * 98 + 34
    text(c, "TAP A BOOSTER BUTTON TO START ONE FROM YOUR STOCK.", w / 2, y, 19, CREAM,
         max_width=w - 90)
    text(c, "WATCH OUT: THE WHOLE TRACK TURNS AS YOU RUN!", w / 2, y + 36, 19, ORANGE,
         max_width=w - 90)
    return p


# ---------------------------------------------------------------- store


def store_bg():
    """At (384, 536.96), 640 x 770: the tabs at design y 828 sit in its top
    band; booster cards and price boxes (design y 258 .. 605) or upgrade rows
    (273 .. 768) fill the rest."""
    # 770 high, so that its top (design y 922) hides the whole of the main
    # menu's headphone line (design y 890, 40 high) rather than half of it.
    w, h = 640, 770
    p = Picture(w, h)
    c = p.ctx
    panel(c, w, h, None, colour=INDIGO)
    rounded_rect(c, 20, 49, w - 40, 90, 22)
    fill(c, with_alpha(INK, 0.35))
    return p


def booster_card(b):
    """180 x 136: icon and name above; minus, quantity and plus along the
    bottom (their centres at y 27.365 from the card's bottom)."""
    w, h = 180, 136
    p = Picture(w, h)
    c = p.ctx
    colour = BOOSTER_COLOURS[b]
    rounded_rect(c, 3, 4, w - 6, h - 6, 18)
    fill(c, with_alpha(INK, 0.5))
    rounded_rect(c, 3, 2, w - 6, h - 6, 18)
    fill(c, linear(0, 0, 0, h, [(0, lighter(colour, 0.1)), (1, darker(colour, 0.45))]))
    rounded_rect(c, 3, 2, w - 6, h - 6, 18)
    stroke(c, INK, 3)
    gloss(c, 3, 2, w - 6, h - 6, 18, 0.18)
    circle(c, w / 2, 34, 26)
    fill(c, with_alpha(INK, 0.3))
    icons.booster(c, b, w / 2, 34, 36)
    text(c, BOOSTER_NAMES[b].upper(), w / 2, 72, 19, CREAM, outline=INK, outline_width=2,
         max_width=w - 30)
    rounded_rect(c, 10, h - 27.365 - 22, w - 20, 44, 14)
    fill(c, with_alpha(INK, 0.55))
    return p


def upgrade_row(b):
    """520 x 62 at x 384: its "%d SEC" label is written at (199, 30.5); the
    level dots and the price button come in a line below it."""
    w, h = 520, 62
    p = Picture(w, h)
    c = p.ctx
    colour = BOOSTER_COLOURS[b]
    rounded_rect(c, 2, 3, w - 4, h - 5, 20)
    fill(c, with_alpha(INK, 0.5))
    rounded_rect(c, 2, 1, w - 4, h - 5, 20)
    fill(c, linear(0, 0, w, 0, [(0, darker(colour, 0.15)), (0.45, INDIGO_LIGHT), (1, INDIGO)]))
    rounded_rect(c, 2, 1, w - 4, h - 5, 20)
    stroke(c, INK, 2.5)
    circle(c, 34, h / 2 - 1, 24)
    fill(c, with_alpha(INK, 0.35))
    icons.booster(c, b, 34, h / 2 - 1, 32)
    rounded_rect(c, 136, 10, 126, h - 22, 12)
    fill(c, with_alpha(INK, 0.55))
    text(c, BOOSTER_NAMES[b].upper(), w - 26, h / 2 - 1, 26, CREAM, align="right", outline=INK,
         outline_width=2)
    return p


# ---------------------------------------------------------------- achievements


def achiev_title():
    w, h = 520, 96
    p = Picture(w, h)
    ribbon(p.ctx, w / 2, h / 2 - 4, w - 110, h - 26, "ACHIEVEMENTS")
    return p


PANEL_H = 330


def achiev_panel():
    """740 x 330, a pack's card in the list: badge socket at (60, 60 from the
    top), three rows whose bars lie 70.6, 158.6 and 246.6 below the top, and
    the reward strip 279.4 below the top."""
    w, h = 740, PANEL_H
    p = Picture(w, h)
    c = p.ctx
    panel(c, w, h, None, colour=INDIGO, radius=28)
    circle(c, 60, 60, 52)
    fill(c, with_alpha(INK, 0.45))
    circle(c, 60, 60, 52)
    stroke(c, with_alpha(ORANGE, 0.6), 2.5)
    for y in (114.6, 202.6):
        c.move_to(130, y)
        c.line_to(w - 40, y)
        stroke(c, with_alpha(CREAM, 0.1), 2)
    rounded_rect(c, 60, 279.4 - 17, w - 120, 34, 17)
    fill(c, with_alpha(ORANGE, 0.16))
    return p


def progress_bg():
    w, h = 360, 26
    p = Picture(w, h)
    c = p.ctx
    rounded_rect(c, 1, 1, w - 2, h - 2, h / 2 - 1)
    fill(c, with_alpha(INK, 0.75))
    # A faint rim: the count written across it must still stand out.
    rounded_rect(c, 1, 1, w - 2, h - 2, h / 2 - 1)
    stroke(c, with_alpha(CREAM, 0.18), 2)
    return p


def progress_fill():
    w, h = 352, 18
    p = Picture(w, h)
    c = p.ctx
    rounded_rect(c, 0, 0, w, h, h / 2)
    # Deep enough (relative luminance at most 0.025) for the orange progress
    # label written over it to stand out at 4.5:1, and a clear hue apart
    # from the empty track.
    fill(c, linear(0, 0, 0, h, [(0, "#4e1240"), (1, "#3c0a2e")]))
    return p


def lock():
    w, h = 96, 110
    p = Picture(w, h)
    c = p.ctx
    soft_shadow(c, lambda ctx: rounded_rect(ctx, 14, 52, 68, 50, 10), (0, 0, 0, 0.4), spread=4, dy=3)
    icons.lock(c, w / 2, 54, 92)
    return p


def achievements_bg():
    """At (384, 512), 660 x 920: the pack badge at design y 805, three rows at
    671, 502 and 334 with their progress labels below, the reward text at 189
    and the main button at 127."""
    w, h = 660, 920
    p = Picture(w, h)
    c = p.ctx
    panel(c, w, h, None, colour=INDIGO)
    top = 512 + h / 2  # design y of this picture's top edge
    badge_y = top - 805.256
    for k in range(24):
        a = k * math.pi / 12
        polygon(c, [(w / 2, badge_y), (w / 2 + 190 * math.cos(a - 0.05), badge_y + 190 * math.sin(a - 0.05)),
                    (w / 2 + 190 * math.cos(a + 0.05), badge_y + 190 * math.sin(a + 0.05))])
        fill(c, radial(w / 2, badge_y, 60, 190, [(0, with_alpha(ORANGE, 0.22)), (1, with_alpha(ORANGE, 0))]))
    circle(c, w / 2, badge_y, 110)
    fill(c, radial(w / 2, badge_y, 20, 110, [(0, with_alpha(ORANGE, 0.3)), (1, with_alpha(ORANGE, 0))]))
    reward_y = top - 188.729
    rounded_rect(c, 50, reward_y - 22, w - 100, 44, 22)
    fill(c, with_alpha(ORANGE, 0.16))
    return p


def achievement_row():
    """540 x 94 at x 384.099: the tick's socket is where the tick sits
    (design x 152.911, that is 38.81 from the row's left edge); the objective
    label box spans x 132 .. 532."""
    w, h = 540, 94
    p = Picture(w, h)
    c = p.ctx
    rounded_rect(c, 2, 4, w - 4, h - 6, 22)
    fill(c, with_alpha(INK, 0.5))
    rounded_rect(c, 2, 2, w - 4, h - 6, 22)
    fill(c, linear(0, 0, w, 0, [(0, INDIGO_LIGHT), (1, INDIGO)]))
    rounded_rect(c, 2, 2, w - 4, h - 6, 22)
    stroke(c, INK, 2.5)
    tick_x = 152.911 - (384.099 - w / 2)
    circle(c, tick_x, h / 2 - 1, 27)
    fill(c, with_alpha(INK, 0.55))
    circle(c, tick_x, h / 2 - 1, 27)
    stroke(c, with_alpha(CREAM, 0.4), 2.5)
    return p


def coins_bag():
    w, h = 110, 110
    p = Picture(w, h)
    c = p.ctx
    cx = w / 2

    def sack(ctx):
        ctx.new_path()
        ctx.move_to(cx - 18, 30)
        ctx.curve_to(cx - 52, 48, cx - 52, 104, cx, 104)
        ctx.curve_to(cx + 52, 104, cx + 52, 48, cx + 18, 30)
        ctx.close_path()

    soft_shadow(c, sack, (0, 0, 0, 0.4), spread=3, dy=3)
    sack(c)
    fill(c, linear(0, 30, 0, 104, [(0, "#d79a55"), (1, "#8a5424")]))
    sack(c)
    stroke(c, INK, 3)
    polygon(c, [(cx - 18, 30), (cx - 28, 10), (cx - 8, 18), (cx, 6), (cx + 8, 18), (cx + 28, 10),
                (cx + 18, 30)])
    fill(c, "#c58644", preserve=True)
    stroke(c, INK, 3)
    c.move_to(cx - 22, 32)
    c.line_to(cx + 22, 32)
    stroke(c, GOLD, 6)
    icons.coin(c, cx, 70, 20)
    for x, y in ((22, 96), (88, 98)):
        icons.coin(c, x, y, 10)
    return p


def bg_collect():
    """The collect celebration's backdrop, at (384, 512) over the popup: rays
    from the reward box, 768 x 1600 so that it covers a 9:16 window with the
    popup raised by 144."""
    w, h = SCREEN_W, 1600
    p = Picture(w, h)
    c = p.ctx
    cy = h / 2 + 82  # the box stands at design y 430, 82 below the centre
    c.rectangle(0, 0, w, h)
    fill(c, radial(w / 2, cy, 20, 900, [(0, "#ffd27a"), (0.25, "#e27b2c"), (0.6, "#5b2a86"),
                                        (1, "#1a1440")]))
    for k in range(20):
        a = k * math.pi / 10
        polygon(c, [(w / 2, cy), (w / 2 + 1800 * math.cos(a), cy + 1800 * math.sin(a)),
                    (w / 2 + 1800 * math.cos(a + 0.16), cy + 1800 * math.sin(a + 0.16))])
        fill(c, with_alpha("#fff3c4", 0.10))
    rng = random.Random(21)
    for _ in range(70):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        polygon(c, star_points(x, y, rng.uniform(4, 11), rng.uniform(1.5, 3.5)))
        fill(c, with_alpha(CREAM, rng.uniform(0.4, 0.9)))
    return p


def pictures(track_pictures):
    return {
        "bg.png": menu_background(),
        "overlay.png": overlay(),
        "splash_screen_android.png": splash(),
        "title_1.png": title_1(),
        "title_2.png": title_2(),
        "paused_screen.png": paused_screen(),
        "game_over_screen.png": game_over_screen(),
        "continue_bg.png": continue_bg(),
        "help_screen_bg.png": help_screen(track_pictures),
        "store_bg.png": store_bg(),
        "magnet_bg_store.png": booster_card(1),
        "slowmo_bg_store.png": booster_card(2),
        "bullet_bg_store.png": booster_card(3),
        "shield_bg_store.png": booster_card(4),
        "btn_magnet_upgrade.png": upgrade_row(1),
        "btn_slowmo_upgrade.png": upgrade_row(2),
        "btn_bullet_upgrade.png": upgrade_row(3),
        "btn_shield_upgrade.png": upgrade_row(4),
        "achiev_title.png": achiev_title(),
        "achiev_pannel.png": achiev_panel(),
        "progress_bg.png": progress_bg(),
        "progress_fill.png": progress_fill(),
        "lock.png": lock(),
        "achievements_bg.png": achievements_bg(),
        "achi_bg_1.png": achievement_row(),
        "coins_bag.png": coins_bag(),
        "bg_collect.jpg": bg_collect(),
    }
