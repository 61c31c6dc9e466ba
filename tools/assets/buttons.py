"""Buttons: round icon buttons, pill buttons with their text drawn in, the HUD's
booster buttons and timer, the store's tabs, steppers, price boxes and level
dots. Sizes follow the spacing of the places the screens put them."""

import icons
from canvas import (Picture, circle, fill, gloss, linear, radial, rounded_rect, soft_shadow, stroke,
                    text)
from palette import (BOOSTER_COLOURS, CREAM, GOLD, GREEN, INDIGO, INDIGO_DEEP, INDIGO_LIGHT, INK,
                     ORANGE, RED, TEAL, VIOLET, darker, lighter, with_alpha)

# Round buttons stand 90 apart in the menu fan, the HUD and the store's top
# bar, and 100 apart on the game-over row: 84 leaves a gap everywhere.
ROUND = 84
HUD_BOOSTER = 80  # its stock label sits at (40, 14): bottom centre of 80 x 80
PILL = (300, 96)


def _round_face(c, d, colour, cx=None, cy=None):
    cx = d / 2 if cx is None else cx
    cy = d / 2 - 2 if cy is None else cy
    r = d / 2 - 4
    soft_shadow(c, lambda ctx: circle(ctx, cx, cy, r), (0, 0, 0, 0.4), spread=3, dy=2)
    circle(c, cx, cy + 1.5, r)
    fill(c, darker(colour, 0.45))
    circle(c, cx, cy, r)
    fill(c, radial(cx - r * 0.3, cy - r * 0.4, r * 0.1, r * 1.2,
                   [(0, lighter(colour, 0.35)), (0.7, colour), (1, darker(colour, 0.2))]))
    circle(c, cx, cy, r - 1.5)
    stroke(c, with_alpha(lighter(colour, 0.6), 0.8), 2.5)
    circle(c, cx, cy, r)
    stroke(c, INK, 2.5)
    gloss(c, cx - r, cy - r, 2 * r, 2 * r, r, 0.28)
    return cx, cy, r


def round_button(colour, draw_icon, d=ROUND):
    p = Picture(d, d)
    cx, cy, r = _round_face(p.ctx, d, colour)
    draw_icon(p.ctx, cx, cy, r * 1.15)
    return p


def pill_button(label, colour, size=PILL, icon=None, text_colour=CREAM):
    w, h = size
    p = Picture(w, h)
    c = p.ctx
    face_h = h - 12
    r = face_h / 2
    soft_shadow(c, lambda ctx: rounded_rect(ctx, 4, 6, w - 8, face_h + 2, r), (0, 0, 0, 0.35),
                spread=4, dy=2)
    rounded_rect(c, 4, 8, w - 8, face_h, r)
    fill(c, darker(colour, 0.45))
    rounded_rect(c, 4, 2, w - 8, face_h, r)
    fill(c, linear(0, 2, 0, 2 + face_h, [(0, lighter(colour, 0.3)), (1, darker(colour, 0.12))]))
    rounded_rect(c, 7, 5, w - 14, face_h - 6, r - 3)
    stroke(c, with_alpha(lighter(colour, 0.6), 0.7), 2)
    rounded_rect(c, 4, 2, w - 8, face_h, r)
    stroke(c, INK, 3)
    gloss(c, 4, 2, w - 8, face_h, r, 0.25)
    cy = 2 + face_h / 2
    size_px = face_h * 0.46
    if icon:
        text_width = text(c, label, -1000, -1000, size_px, text_colour, max_width=w * 0.6)
        left = w / 2 - (text_width + face_h * 0.7) / 2
        icon(c, left + face_h * 0.25, cy, face_h * 0.5)
        text(c, label, left + face_h * 0.62, cy, size_px, text_colour, align="left",
             outline=darker(colour, 0.6), outline_width=2.5, max_width=w * 0.6)
    else:
        text(c, label, w / 2, cy, size_px, text_colour, outline=darker(colour, 0.6),
             outline_width=2.5, max_width=w - face_h)
    return p


def _icon(fn, **kw):
    return lambda c, cx, cy, s: fn(c, cx, cy, s, **kw)


def booster_button(b):
    """The HUD's booster button: the booster's icon above a dark pill where
    the stock count is written."""
    d = HUD_BOOSTER
    p = Picture(d, d)
    c = p.ctx
    colour = BOOSTER_COLOURS[b]
    cx, cy = d / 2, d / 2
    r = d / 2 - 3
    soft_shadow(c, lambda ctx: circle(ctx, cx, cy, r), (0, 0, 0, 0.4), spread=3, dy=2)
    circle(c, cx, cy, r)
    fill(c, radial(cx - 10, cy - 14, 3, r * 1.2, [(0, lighter(colour, 0.4)), (0.7, colour),
                                                   (1, darker(colour, 0.3))]))
    circle(c, cx, cy, r)
    stroke(c, CREAM, 3)
    circle(c, cx, cy, r + 1.5)
    stroke(c, INK, 1.5)
    icons.booster(c, b, cx, 30, 34)
    # The count pill: centred on (40, 14) with y up, that is y 66 here.
    rounded_rect(c, cx - 18, d - 14 - 11, 36, 22, 11)
    fill(c, with_alpha(INK, 0.75))
    rounded_rect(c, cx - 18, d - 14 - 11, 36, 22, 11)
    stroke(c, with_alpha(CREAM, 0.6), 1.5)
    return p


def radial_timer():
    """Drawn over a booster button as a radial bar: a dark veil over the part
    of the time still to run."""
    d = HUD_BOOSTER
    p = Picture(d, d)
    c = p.ctx
    circle(c, d / 2, d / 2, d / 2 - 2)
    fill(c, with_alpha(INK, 0.55))
    circle(c, d / 2, d / 2, d / 2 - 3)
    stroke(c, with_alpha(ORANGE, 0.9), 3)
    return p


def coin_box(size, coin_left):
    """A dark rounded box with a coin; the balance label goes beside it."""
    w, h = size
    p = Picture(w, h)
    c = p.ctx
    rounded_rect(c, 2, 3, w - 4, h - 5, (h - 5) / 2)
    fill(c, with_alpha(INK, 0.5))
    rounded_rect(c, 2, 1, w - 4, h - 5, (h - 5) / 2)
    fill(c, linear(0, 0, 0, h, [(0, INDIGO_LIGHT), (1, INDIGO_DEEP)]))
    rounded_rect(c, 2, 1, w - 4, h - 5, (h - 5) / 2)
    stroke(c, with_alpha(ORANGE, 0.9), 2.5)
    coin_x = 26 if coin_left else w - 26
    icons.coin(c, coin_x, h / 2 - 1.5, 17)
    return p


def tab(label, selected):
    w, h = 180, 60
    p = Picture(w, h)
    c = p.ctx
    colour = ORANGE if selected else INDIGO
    rounded_rect(c, 3, 4, w - 6, h - 6, 16)
    fill(c, darker(colour, 0.45))
    rounded_rect(c, 3, 2, w - 6, h - 8, 16)
    fill(c, linear(0, 0, 0, h, [(0, lighter(colour, 0.25)), (1, darker(colour, 0.1))]))
    rounded_rect(c, 3, 2, w - 6, h - 8, 16)
    stroke(c, INK if selected else with_alpha(ORANGE, 0.5), 2.5)
    if selected:
        gloss(c, 3, 2, w - 6, h - 8, 16, 0.25)
    text(c, label, w / 2, h / 2 - 2, 24, INK if selected else with_alpha(CREAM, 0.7),
         max_width=w - 30)
    return p


def stepper(plus):
    d = 40
    p = Picture(d, d)
    c = p.ctx
    colour = GREEN if plus else RED
    cx, cy, r = d / 2, d / 2 - 1, d / 2 - 3
    circle(c, cx, cy + 1.5, r)
    fill(c, darker(colour, 0.45))
    circle(c, cx, cy, r)
    fill(c, linear(0, cy - r, 0, cy + r, [(0, lighter(colour, 0.3)), (1, darker(colour, 0.15))]))
    circle(c, cx, cy, r)
    stroke(c, INK, 2)
    c.move_to(cx - 8, cy)
    c.line_to(cx + 8, cy)
    if plus:
        c.move_to(cx, cy - 8)
        c.line_to(cx, cy + 8)
    stroke(c, "#ffffff", 4.5)
    return p


def upgrade_price_button():
    """The orange price label goes at (40, 18) on the dark left part; a coin
    and a green up arrow on the right say what it buys."""
    # The label is centred on x 40: a four-digit price ("1000", 62 wide)
    # reaches x 9, so the left end is nearly square and its rim thin, and
    # the dark part runs to x 96 before the green.
    w, h = 150, 40
    p = Picture(w, h)
    c = p.ctx
    rounded_rect(c, 1, 4, w - 2, h - 5, 6)
    fill(c, with_alpha(INK, 0.6))
    rounded_rect(c, 1, 1, w - 2, h - 5, 6)
    fill(c, linear(0, 0, 0, h, [(0, INDIGO_LIGHT), (1, INDIGO_DEEP)]))
    rounded_rect(c, 96, 1, w - 97, h - 5, 6)
    fill(c, linear(0, 0, 0, h, [(0, lighter(GREEN, 0.25)), (1, darker(GREEN, 0.15))]))
    rounded_rect(c, 1, 1, w - 2, h - 5, 6)
    stroke(c, with_alpha(ORANGE, 0.9), 1.5)
    gloss(c, 1, 1, w - 2, h - 5, 6, 0.18)
    icons.coin(c, 112, h / 2 - 2.5, 11)
    icons.chevron_up(c, 135, h / 2 - 3, 14, CREAM)
    return p


def level_dot(filled):
    d = 32
    p = Picture(d, d)
    c = p.ctx
    circle(c, d / 2, d / 2, d / 2 - 3)
    fill(c, with_alpha(INK, 0.7))
    circle(c, d / 2, d / 2, d / 2 - 3)
    stroke(c, with_alpha(CREAM, 0.45), 2)
    if filled:
        circle(c, d / 2, d / 2, d / 2 - 7)
        fill(c, radial(d / 2 - 3, d / 2 - 3, 1, d / 2, [(0, lighter(ORANGE, 0.5)), (1, ORANGE)]))
    return p


def pictures():
    white = "#ffffff"
    return {
        "btn_play.png": round_button(ORANGE, _icon(icons.play, colour=white), d=220),
        "btn_settings.png": round_button(VIOLET, _icon(icons.gear, colour=white)),
        "btn_rate.png": round_button(GOLD, _icon(icons.star, colour=white)),
        "btn_sound_on.png": round_button(INDIGO_LIGHT, _icon(icons.speaker, on=True)),
        "btn_sound_off.png": round_button(INDIGO_LIGHT, _icon(icons.speaker, on=False)),
        "btn_music_on.png": round_button(INDIGO_LIGHT, _icon(icons.note, on=True)),
        "btn_music_off.png": round_button(INDIGO_LIGHT, _icon(icons.note, on=False)),
        "btn_leader.png": round_button(TEAL, _icon(icons.podium, colour=white)),
        "btn_achievements.png": round_button(VIOLET, _icon(icons.medal, colour=white)),
        "btn_help.png": round_button(TEAL, _icon(icons.question, colour=white)),
        "btn_store.png": round_button(GREEN, _icon(icons.cart, colour=white)),
        "btn_home.png": round_button(INDIGO_LIGHT, _icon(icons.house, colour=white,
                                                         door=INDIGO_LIGHT)),
        "btn_share.png": round_button(TEAL, _icon(icons.share, colour=white)),
        "btn_close.png": round_button(RED, lambda c, cx, cy, s: icons.cross(c, cx, cy, s * 0.5, white,
                                                                          s * 0.14)),
        "btn_paused.png": round_button(INDIGO_LIGHT, _icon(icons.pause, colour=white), d=80),
        "btn_resume.png": pill_button("RESUME", GREEN, icon=_icon(icons.play, colour=CREAM)),
        "btn_retry_paused.png": pill_button("RETRY", ORANGE, icon=_icon(icons.retry, colour=CREAM)),
        "btn_retry_game_over.png": pill_button("RETRY", ORANGE, size=(320, 100),
                                               icon=_icon(icons.retry, colour=CREAM)),
        "btn_store_go.png": pill_button("STORE", GREEN, size=(280, 86),
                                        icon=_icon(icons.cart, colour=CREAM)),
        "btn_continue.png": pill_button("CONTINUE", GREEN, size=(330, 100),
                                        icon=_icon(icons.video, colour=CREAM)),
        "btn_skip.png": pill_button("SKIP", INDIGO_LIGHT, size=(220, 74)),
        "btn_start.png": pill_button("START", ORANGE, icon=_icon(icons.play, colour=CREAM)),
        "btn_collect.png": pill_button("COLLECT", GREEN, icon=_icon(icons.medal, colour=CREAM,
                                                                    accent=GOLD)),
        "magnet_bg.png": booster_button(1),
        "slowmo_bg.png": booster_button(2),
        "bullet_bg.png": booster_button(3),
        "shield_bg.png": booster_button(4),
        "timer.png": radial_timer(),
        "coin_bg.png": coin_box((180, 48), coin_left=True),
        "coin_bg_store.png": coin_box((170, 48), coin_left=False),
        "store_1.png": tab("STORE", True),
        "store_2.png": tab("STORE", False),
        "upgrade_1.png": tab("UPGRADE", True),
        "upgrade_2.png": tab("UPGRADE", False),
        "btn_minus.png": stepper(False),
        "btn_plus.png": stepper(True),
        "btn_coin_upgrade.png": upgrade_price_button(),
        "upgrade_dot_bg.png": level_dot(False),
        "upgrade_dot_fill.png": level_dot(True),
    }
