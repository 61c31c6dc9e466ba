"""The game's palette: a deep indigo night, the HUD's orange and the cream of
its texts, with one colour per booster."""


def hex_colour(value, alpha=1.0):
    value = value.lstrip("#")
    return (int(value[0:2], 16) / 255, int(value[2:4], 16) / 255, int(value[4:6], 16) / 255,
            alpha)


def rgba(colour):
    if isinstance(colour, str):
        return hex_colour(colour)
    if len(colour) == 3:
        return (colour[0], colour[1], colour[2], 1.0)
    return tuple(colour)


def with_alpha(colour, alpha):
    r, g, b, _ = rgba(colour)
    return (r, g, b, alpha)


def mix(a, b, t):
    a, b = rgba(a), rgba(b)
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def lighter(colour, t=0.3):
    return mix(colour, "#ffffff", t)


def darker(colour, t=0.3):
    return mix(colour, "#000000", t)


# The HUD's orange (253, 157, 4) and the texts' cream (255, 240, 193).
ORANGE = "#fd9d04"
CREAM = "#fff0c1"
# The progress labels' warm tones.
APRICOT = "#f3a161"
EMBER = "#f36d05"

NIGHT = "#12142c"
INDIGO_DEEP = "#1b1e42"
INDIGO = "#262a5c"
INDIGO_LIGHT = "#3a3f86"
VIOLET = "#5b4bc4"
LANE = "#23274f"
INK = "#0b0c1c"

GOLD = "#ffc93c"
GOLD_DARK = "#c98400"
TEAL = "#1fc8b4"
TEAL_DARK = "#0c8a7d"
RED = "#ef4850"
RED_DARK = "#a3242b"
GREEN = "#5cc95a"
GREEN_DARK = "#2f8a33"
WHITE = "#ffffff"

# One colour per booster: 1 magnet, 2 slowmo, 3 bullet, 4 shield.
BOOSTER_COLOURS = {1: "#ef4850", 2: "#8c6cf2", 3: "#fd9d04", 4: "#22a9f0"}
BOOSTER_NAMES = {1: "magnet", 2: "slowmo", 3: "bullet", 4: "shield"}
