"""Writes assets/README.md: the layout, the reasoning behind the track
pictures' sizes (its numbers computed from geometry.py), the data formats and
a table of every file."""

import os

import geometry as g
from fonts import FONTS, licence_name

# Placements and motion of the run that the sizes must fit.
PUSH_ARM_X = (-390, 1159, 1160)  # left arm, right arm, right arm of segment 4
PULL_ARM_X = (-390, 1159)
PUSH_MOVES = {0: 100, 1: 280}  # left push arm: lane -> move right; mirrored on the right
PULL_MOVES = {1: 250, 2: 500}  # left pull arm: lane -> dart right; mirrored on the right
OFF_CENTRE_BRICK_X = (206, 380, 389, 568)
COIN_OFFSETS = 57.5  # the farthest a coin of a diagonal line sits from its lane
LOWEST_PLACEMENT_Y = 71.5  # the lowest local y of any segment
FASTEST_STEP = 120 / 0.11  # units per second at stage 10 and on
FRAME = 1 / 60
SUB_STEP = 0.00625
IMPULSE = 200000
DENSITY = 0.1
WINDOWS = (("768 x 1024", 1024.0), ("1080 x 1920", 768 * 1920 / 1080))


def _track_numbers():
    cw, ch = g.CHARACTER
    half = cw / 2
    push_half, pull_half = g.PUSH_ARM[0] / 2, g.PULL_ARM[0] / 2
    n = {}
    n["push_rest_tip"] = PUSH_ARM_X[0] + push_half
    n["push_overlap"] = {lane: PUSH_ARM_X[0] + move + push_half - (g.LANES[lane] - half)
                         for lane, move in PUSH_MOVES.items()}
    n["push_gap_lane2"] = (g.LANES[2] - half) - n["push_rest_tip"]
    n["pull_rest_tip"] = PULL_ARM_X[0] + pull_half
    n["pull_overlap"] = {lane: PULL_ARM_X[0] + move + pull_half - (g.LANES[lane] - half)
                         for lane, move in PULL_MOVES.items()}
    n["pull_gap_lane0"] = (g.LANES[0] - half) - n["pull_rest_tip"]
    mass = DENSITY * g.BULLET[0] * g.BULLET[1]
    n["bullet_mass"] = mass
    n["bullet_speed"] = IMPULSE / mass
    n["bullet_step"] = n["bullet_speed"] * SUB_STEP
    n["closing_step"] = n["bullet_step"] + FASTEST_STEP * FRAME
    tallest_half = max(s[1] for s in (g.BRICK, g.COIN, g.PICKUP, g.PUSH_ARM, g.PULL_ARM,
                                      g.WIPER_BASE)) / 2
    n["tallest_half"] = tallest_half
    stage = []
    for label, height in WINDOWS:
        scale = height / 1024
        ahead = 6000 * scale - 3 * g.LANE_TILE[1]
        lowest = ahead + LOWEST_PLACEMENT_Y * scale - tallest_half - FASTEST_STEP * FRAME
        stage.append((label, height, scale, ahead, lowest))
    n["stage"] = stage
    return n


def _geometry_section():
    n = _track_numbers()
    cw, ch = g.CHARACTER
    tile_w, tile_h = g.LANE_TILE
    lines = []
    add = lines.append
    add("## Why the track pictures have their sizes\n")
    add("Every track object's physics body is a box of its picture's size (the coin a circle of "
        "half its width), so these sizes are the collision geometry of the run. Lanes are at "
        "x 204, 384 and 564; a lane move is 180. `tests/assets/TrackGeometryTest.cpp` checks "
        "every statement below against the files.\n")
    add(f"- **Character `char_1.png` {cw} x {ch}.** The booster icons on it stand at x 14.299, "
        "39.766, 65.234 and 90.701, 25.467 apart and symmetric about 52.5, so the character is "
        f"105 wide: narrower than a lane move, and standing at scaled (384, 300) it spans "
        f"x {384 - cw / 2:g} .. {384 + cw / 2:g} in the middle lane. Its height ({ch}) keeps a "
        "wiper's row overlapping it while the arm is out (below). All character frames "
        "(`char_2`, `char_1_1`, `char_3`, `char_2_1`, `char_2_2`) share the size; the icons "
        f"are {g.CHARACTER_ICON[0]} x {g.CHARACTER_ICON[1]} on its belt at y 22.859.")
    add(f"- **Lane tile `lane_bg.png` {tile_w} x {tile_h}.** Three lanes of 180 make it 540 "
        "wide (x 114 .. 654). Its side lines sit at tile x -70 and 610, that is x 44 and 724, "
        f"symmetric about the centre; at {g.SIDE_LINE[0]} x {g.SIDE_LINE[1]} they reach from the "
        "tile edge past the screen edge, and share the tile's height so the strips join. "
        "The dashes and kerb blocks repeat every 100 (or 80) units, which divides 1600, so "
        "stacked tiles join without a seam.")
    add(f"- **Brick `obstacle.png` {g.BRICK[0]} x {g.BRICK[1]}.** It blocks the character in its "
        f"lane (centres closer than ({g.BRICK[0]} + {cw}) / 2 = {(g.BRICK[0] + cw) / 2:g}) and "
        "leaves the neighbouring lanes free: the nearest neighbour of any brick, also of the "
        "off-centre ones at x 206, 380, 389 and 568, is 175 away.")
    add(f"- **Coin `coin.png` {g.COIN[0]} x {g.COIN[1]}** (circle of radius {g.COIN[0] / 2:g}). "
        f"Collected when its centre is within {cw / 2 + g.COIN[0] / 2:g} of the character's "
        f"centre across the track: every coin of a line is at most {COIN_OFFSETS} from its lane, "
        f"and at least {180 - COIN_OFFSETS} from the next lane, so a coin is taken from its own "
        "lane only. Pickups (`game_*.png`, "
        f"{g.PICKUP[0]} x {g.PICKUP[1]}) lie within 5 of a lane centre and are taken likewise.")
    add(f"- **Push arms `wiper_2.png` / `wiper_3.png` {g.PUSH_ARM[0]} x {g.PUSH_ARM[1]}.** The "
        f"left arm is centred at x -390, so at rest its tip is at x {n['push_rest_tip']:g}, "
        "inside the margin. Moved by +100 (character in lane 0) or +280 (lane 1) its tip "
        f"overlaps the character by {n['push_overlap'][0]:g} in both cases; with the character "
        f"in lane 2 it does not move and stays {n['push_gap_lane2']:g} short. The right arm at "
        "x 1159 (1160 in segment 4) is the mirror image, moved by -100 / -280. An arm must be "
        "longer than 883 to reach and shorter than 1083 not to reach the nearest lane at rest.")
    add(f"- **Pull arms `pull_2.png` / `pull_3.png` {g.PULL_ARM[0]} x {g.PULL_ARM[1]}.** At rest "
        f"the left arm's claw is at x {n['pull_rest_tip']:g}, {n['pull_gap_lane0']:g} short of a "
        "character in lane 0 (where it does not move). Its dart of +250 (lane 1) overlaps the "
        f"character by {n['pull_overlap'][1]:g}, of +500 (lane 2) by {n['pull_overlap'][2]:g}; the "
        "right arm mirrors it. The dart lasts 0.1 s (six frames); at the fastest scroll "
        f"({FASTEST_STEP:.0f} units/s) the track moves 109 + one frame in that time, less than "
        f"the character's height plus half the arm's ({ch} + {g.PULL_ARM[1] / 2:g}), so the "
        "claw still meets the character's row at full reach. Bases `wiper_1.png` / `pull_1.png` "
        f"({g.WIPER_BASE[0]} x {g.WIPER_BASE[1]}) fit the margins at x 55.5 and 709.5.")
    add(f"- **Bullet `bullet.png` {g.BULLET[0]} x {g.BULLET[1]}.** Its mass is density 0.1 times "
        f"its area = {n['bullet_mass']:g}; the impulse of 200000 gives it "
        f"{n['bullet_speed']:g} units/s, {n['bullet_step']:g} units per physics sub-step of "
        "0.00625 s. Against a brick that the track carries down by at most one frame's scroll "
        f"({FASTEST_STEP * FRAME:.1f}) in the same sub-step, the two close by "
        f"{n['closing_step']:.1f} at most, far less than brick height plus bullet height "
        f"({g.BRICK[1] + g.BULLET[1]}) or arm height plus bullet height "
        f"({g.PUSH_ARM[1] + g.BULLET[1]}): a bullet cannot pass through between two sub-steps.")
    add(f"- **Lane zones `btn_left.png` / `btn_right.png` {g.LANE_ZONE[0]} x {g.LANE_ZONE[1]}, "
        "fully transparent.** Each is half the screen wide; centred at raw y 512 they reach "
        f"y {512 + g.LANE_ZONE[1] / 2:g}, the top of a 9:21 phone window (visible height "
        f"{g.TALLEST_VISIBLE_HEIGHT}). They lie behind the playfield and show (as nothing) in "
        "the corners when it rotates.")
    add(f"- **Play background `bg1.png` {g.PLAY_BACKGROUND[0]} x {g.PLAY_BACKGROUND[1]}.** At "
        "scaled (384, 512), the middle of the visible area, it turns with the playfield about "
        "raw (384, 512). On the tallest window a visible corner is up to "
        f"{g.FARTHEST_CORNER:.1f} from that pivot and the picture's centre stands "
        f"{g.CENTRE_ABOVE_PIVOT:g} above it, so it covers every window from 3:4 to 9:21 at "
        "any angle.\n")
    add("### The lane tile's height sets the stage rhythm\n")
    add("A tile wraps when it has scrolled a whole tile height below the bottom, so the third "
        f"wrap (a stage advance) comes when the track has moved 3 x {tile_h} = {3 * tile_h}. The "
        "next segment is then laid 6000 design units further up, scaled by the window scale, "
        "so it is created this far above the bottom edge (the lowest placement of any segment "
        f"is at local y {LOWEST_PLACEMENT_Y}, the tallest object reaches {n['tallest_half']:g} "
        "below its centre, and a frame's scroll may overshoot the wrap by up to "
        f"{FASTEST_STEP * FRAME:.1f}):\n")
    add("| window | visible height | window scale | stage 1 segment starts | lowest object edge | "
        "ahead of the top |")
    add("|---|---|---|---|---|---|")
    for label, height, scale, ahead, lowest in n["stage"]:
        add(f"| {label} | {height:.1f} | {scale:.3f} | {ahead:.1f} | {lowest:.1f} | "
            f"{lowest - height:.1f} |")
    add("")
    add(f"With {tile_h} every new segment is created above the visible top on both windows; on "
        "768 x 1024 even the corners of the rotating playfield (640 from its pivot at y 512, "
        "so up to y 1152) stay clear of it. A height above 1666 would bring the stage-1 "
        "segment into view on 768 x 1024; a tile shorter than a tall window (1365) would show "
        "gaps. The tile also has to cover the visible height on its own while the other tile "
        "wraps, which 1600 does up to 9:16.\n")
    add("The consequence: 3 x 1600 is less than the 6000 (x window scale) between segments, so "
        f"each stage creates its segment a little further ahead: "
        f"{n['stage'][0][3]:.0f} more per stage on 768 x 1024 and {n['stage'][1][3]:.0f} more "
        "on 1080 x 1920. At stage k about 1 + k / 5 (768 x 1024) or 1 + 2k / 5 (1080 x 1920) "
        "segments are alive at once; objects simply wait further up the track, and stage k "
        "still advances after 4800 units of scrolling.\n")
    return "\n".join(lines)


def _size_text(name, pictures, sounds_info):
    if name in pictures:
        p = pictures[name]
        return f"{p.width} x {p.height}"
    if name in sounds_info:
        seconds, channels = sounds_info[name]
        return f"{seconds:.2f} s, {'stereo' if channels == 2 else 'mono'}"
    return "-"


def write(path, res_dir, bundled_dir, pictures, sounds_info):
    rows = []
    total = 0
    for label, folder in (("bundled", bundled_dir), ("res", res_dir)):
        for name in sorted(os.listdir(folder)):
            size = os.path.getsize(os.path.join(folder, name))
            total += size
            rows.append(f"| `{name}` | {label}/ | {_size_text(name, pictures, sounds_info)} "
                        f"| {size:,} |")
    word_rows = "\n".join(
        f"| `{name}` | " + " · ".join(f'"{w}"' for w in words) + " |"
        for name, words in sorted((n, getattr(p, "words", [])) for n, p in pictures.items())
        if words)
    font_lines = "\n".join(
        f"- `{name}`: {desc}; licence in `{licence_name(name)}`." for name, (_, _, desc) in FONTS.items())
    text = f"""# Kelvara's assets

Everything here except `manifest.txt` is made by `./x assets`
(`/usr/bin/python3 tools/assets/generate.py assets`): pictures drawn with cairo,
sounds synthesised and encoded with lame, fonts copied from Debian's packages.
Change the generator, not the files; the run is deterministic.

## Layout

| path | what |
|---|---|
| `res/` | every resource the resource archive holds |
| `bundled/` | the splash picture and the fonts (with licences): they are needed before the archive is unpacked, so they also stay in the bundled resource root; the archive holds them too |
| `manifest.txt` | kept by hand: every file name the game asks for, by section (`[archive]` in `res/`, `[bundled]` in `bundled/`); the generator and `tests/assets` check it |
| `contact_sheet.png` | every picture at a glance |

The build packs `res/` and `bundled/` into `<build>/resources.zip` (flat: entries
are bare file names, as the game looks them up), encrypted with the build's
archive password (see `tools/CMakeLists.txt`).

Full-screen pictures and panels are drawn for the 768 x 1024 design space;
backgrounds placed at raw (384, 512) are tall enough for the tallest window
({g.TALLEST_VISIBLE_HEIGHT} visible units, a 9:21 phone).

{_geometry_section()}
## Data files

- `sparkel.plist`: an Apple property-list XML particle emitter (`emitterType` 0, gravity
  mode): motes emitted along the world layer's top edge (`sourcePositionVariancex` 384,
  `angle` 270) that drift down and fade; additive blending (`blendFuncSource` 770,
  `blendFuncDestination` 1); texture `sparkel.png`. Keys: maxParticles, duration (-1:
  endless), emissionRate, particleLifespan(Variance), angle(Variance), speed(Variance),
  gravityx/y, radial and tangential acceleration, start/finishParticleSize(Variance),
  rotationStart/End(Variance), start/finishColor Red/Green/Blue/Alpha and their variances,
  sourcePositionx/y and their variances, the radius keys (unused in gravity mode),
  textureFileName, configName.
- `box.json`: skeleton JSON. `skeleton` (size, `images`), `bones` (name, parent, x, y;
  rotation and scale default to 0 and 1), `slots` (name, bone, attachment; normal
  blending), `skins`: one skin "default" whose attachments are regions
  (x, y offset from the bone, width, height; named as the atlas regions), and
  `animations` "animation" (1.6 s, played once: the box drops in, squashes, shakes, the lid
  flies open, rays and stars grow) and "animation2" (2 s loop: the open box breathes, the
  lid hovers, the rays turn). Each animation has only bone timelines `translate` (x, y),
  `rotate` (angle, degrees) and `scale` (x, y); every key has an explicit `time` and is
  linear (no `curve`).
- `box.atlas`: the libGDX text atlas of page `box.png` ({'x'.join(map(str, (1024, 512)))}):
  page name, `size`, `format`, `filter`, `repeat`, then per region its name and indented
  `rotate`, `xy` (from the page's top-left), `size`, `orig`, `offset`, `index`.

## Fonts

{font_lines}

## Words on the pictures

What each picture says, in drawing order (a wrapped paragraph line by line), so
that its promises can be read against what the game does (`tests/assets`).

| picture | words |
|---|---|
{word_rows}

## Every file

| file | folder | size | bytes |
|---|---|---|---|
{chr(10).join(rows)}

{len(rows)} files, {total:,} bytes.
"""
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
