"""Sizes of the track pictures, in design units (one pixel each), and the
placements of the run they are chosen for. The physics bodies are boxes (a
circle for the coin) of exactly these sizes, so these numbers are the track's
collision geometry; assets/README.md explains each choice and
tests/assets/TrackGeometryTest.cpp checks it against the files."""

import math

LANES = (204, 384, 564)
LANE_MOVE = 180

# The booster icons sit on the character at x 14.299 .. 90.701, 25.467 apart,
# symmetric about 52.5, so the character is 105 wide.
CHARACTER = (105, 120)
SHADOW = (96, 28)
CHARACTER_ICON = (24, 24)

# Three lanes of 180 make the tile 540 wide (x 114 .. 654); its side lines at
# tile x -70 and 610 are then symmetric about the centre (x 44 and 724) and,
# 140 wide, reach from the tile edge past the screen edge.
LANE_TILE = (540, 1600)
SIDE_LINE = (140, 1600)

COIN = (60, 60)
PICKUP = (72, 72)
BRICK = (160, 80)
BULLET = (20, 40)

# Arms are long bars centred far outside the track (x -390 or 1159); only
# their tip enters the lanes. Bases sit in the side margins (x 55.5, 709.5).
PUSH_ARM = (1000, 44)
PULL_ARM = (1040, 52)
WIPER_BASE = (100, 100)

# The lane zones: half the 768-wide screen each, centred at raw y 512, tall
# enough to reach the top of a 9:21 phone window (visible height 1792).
TALLEST_VISIBLE_HEIGHT = 1792
LANE_ZONE = (384, 2 * (TALLEST_VISIBLE_HEIGHT - 512))

# The play background at scaled (384, 512), the middle of the visible area,
# turns with the playfield about the playfield's centre, raw (384, 512). On a
# window H units tall a visible corner is up to hypot(384, H - 512) from that
# pivot, and the picture's centre stands H / 2 - 512 above it; a picture at
# least twice the one wide and twice their sum tall covers the window at any
# angle. Both grow with H, so the tallest window sets the size (rounded up to
# 16): every window from 3:4 to 9:21 shows no corner beside it.
FARTHEST_CORNER = math.hypot(384, TALLEST_VISIBLE_HEIGHT - 512)
CENTRE_ABOVE_PIVOT = TALLEST_VISIBLE_HEIGHT / 2 - 512
PLAY_BACKGROUND = (16 * math.ceil(2 * FARTHEST_CORNER / 16),
                   16 * math.ceil(2 * (FARTHEST_CORNER + CENTRE_ABOVE_PIVOT) / 16))
