"""Cairo drawing helpers shared by every picture: surfaces, shapes, gradients,
soft shadows, icons' strokes and text in the game's fonts.

Pictures are drawn in cairo's own coordinates (origin top-left, y down)."""

import math
import os
import subprocess

import cairo

from palette import rgba

# Font families, each checked against the file fontconfig resolves it to, so a
# missing package fails the run instead of silently drawing in a fallback face.
TITLE_FONT = "Play"
BODY_FONT = "DejaVu Sans"
_EXPECTED_FONT_FOLDERS = {
    ("Play", True): "/play/",
    ("Play", False): "/play/",
    ("DejaVu Sans", True): "/dejavu/",
    ("DejaVu Sans", False): "/dejavu/",
}


def check_fonts():
    for (family, bold), folder in _EXPECTED_FONT_FOLDERS.items():
        pattern = family + (":bold" if bold else "")
        found = subprocess.run(["fc-match", "-f", "%{file}", pattern],
                               capture_output=True, text=True, check=True).stdout
        if folder not in found:
            raise SystemExit(f"font '{pattern}' resolves to '{found}'; install the font packages "
                             "listed in ./x (./x setup)")


# The words drawn on each picture's context, in drawing order, for the
# assets README: what a picture says can be checked against what the game does.
_WORDS_OF_CONTEXT = {}


class Picture:
    """An ARGB surface of a fixed size with its context, and the words drawn on it."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
        self.ctx = cairo.Context(self.surface)
        self.ctx.set_antialias(cairo.ANTIALIAS_BEST)
        self.words = []
        _WORDS_OF_CONTEXT[id(self.ctx)] = self.words

    def save_png(self, path):
        self.surface.flush()
        self.surface.write_to_png(path)

    def save_jpeg(self, path, quality=84):
        # cairo writes no JPEG; hand an opaque PPM to libjpeg's cjpeg.
        self.surface.flush()
        data = self.surface.get_data()
        stride = self.surface.get_stride()
        rows = []
        for y in range(self.height):
            row = data[y * stride: y * stride + self.width * 4]
            # Native ARGB32 on little-endian machines is B, G, R, A in memory.
            pixels = bytearray(self.width * 3)
            pixels[0::3] = row[2::4]
            pixels[1::3] = row[1::4]
            pixels[2::3] = row[0::4]
            rows.append(bytes(pixels))
        ppm = b"P6\n%d %d\n255\n" % (self.width, self.height) + b"".join(rows)
        with open(path, "wb") as out:
            subprocess.run(["cjpeg", "-quality", str(quality), "-optimize"], input=ppm,
                           stdout=out, check=True)


# ---------------------------------------------------------------- paths


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.close_path()
    ctx.restore()


def polygon(ctx, points):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def star_points(cx, cy, outer, inner, count=5, rotation=-math.pi / 2):
    points = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = rotation + i * math.pi / count
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


# ---------------------------------------------------------------- paint


def linear(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for offset, colour in stops:
        g.add_color_stop_rgba(offset, *rgba(colour))
    return g


def radial(cx, cy, r0, r1, stops):
    g = cairo.RadialGradient(cx, cy, r0, cx, cy, r1)
    for offset, colour in stops:
        g.add_color_stop_rgba(offset, *rgba(colour))
    return g


def fill(ctx, source, preserve=False):
    if isinstance(source, cairo.Pattern):
        ctx.set_source(source)
    else:
        ctx.set_source_rgba(*rgba(source))
    if preserve:
        ctx.fill_preserve()
    else:
        ctx.fill()


def stroke(ctx, colour, width, preserve=False, cap=cairo.LINE_CAP_ROUND,
           join=cairo.LINE_JOIN_ROUND):
    ctx.set_line_width(width)
    ctx.set_line_cap(cap)
    ctx.set_line_join(join)
    if isinstance(colour, cairo.Pattern):
        ctx.set_source(colour)
    else:
        ctx.set_source_rgba(*rgba(colour))
    if preserve:
        ctx.stroke_preserve()
    else:
        ctx.stroke()


def soft_shadow(ctx, make_path, colour=(0, 0, 0, 0.35), spread=8, dy=4):
    """A blur-like shadow: the shape stroked ever wider at falling opacity,
    then filled, all moved down by dy."""
    r, g, b, a = rgba(colour)
    ctx.save()
    ctx.translate(0, dy)
    steps = max(1, int(spread))
    for i in range(steps, 0, -1):
        make_path(ctx)
        ctx.set_source_rgba(r, g, b, a * (1 - i / (steps + 1)) / steps * 2.2)
        ctx.set_line_width(i * 2)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()
    make_path(ctx)
    ctx.set_source_rgba(r, g, b, a)
    ctx.fill()
    ctx.restore()


def glow(ctx, make_path, colour, spread=10):
    """Soft light around a shape, strongest at its edge."""
    r, g, b, a = rgba(colour)
    steps = max(1, int(spread))
    for i in range(steps, 0, -1):
        make_path(ctx)
        ctx.set_source_rgba(r, g, b, a * (1 - i / (steps + 1)) / steps * 2.0)
        ctx.set_line_width(i * 2)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()


def gloss(ctx, x, y, w, h, r, strength=0.35):
    """The light band on the upper half of a button."""
    ctx.save()
    rounded_rect(ctx, x, y, w, h, r)
    ctx.clip()
    rounded_rect(ctx, x + w * 0.06, y + h * 0.06, w * 0.88, h * 0.42, r * 0.8)
    fill(ctx, linear(0, y, 0, y + h * 0.5, [(0, (1, 1, 1, strength)), (1, (1, 1, 1, 0.02))]))
    ctx.restore()


# ---------------------------------------------------------------- text


def set_font(ctx, size, family=TITLE_FONT, bold=True):
    ctx.select_font_face(family, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    options = cairo.FontOptions()
    options.set_antialias(cairo.ANTIALIAS_GRAY)
    options.set_hint_style(cairo.HINT_STYLE_NONE)
    options.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(options)


def fitted_size(ctx, text, size, max_width, family=TITLE_FONT, bold=True):
    while size > 6:
        set_font(ctx, size, family, bold)
        if ctx.text_extents(text).x_advance <= max_width:
            return size
        size -= 1
    return size


def text(ctx, s, x, y, size, colour, family=TITLE_FONT, bold=True, align="center",
         outline=None, outline_width=0, max_width=None):
    """Draws s with its ink vertically centred on y; x is the left, centre or
    right end by align. Returns the width drawn."""
    if max_width:
        size = fitted_size(ctx, s, size, max_width, family, bold)
    words = _WORDS_OF_CONTEXT.get(id(ctx), [])
    # A shadow or outline drawn first says the same words again.
    if s.strip() and (not words or words[-1] != s):
        words.append(s)
    set_font(ctx, size, family, bold)
    width = ctx.text_extents(s).x_advance
    if align == "center":
        left = x - width / 2
    elif align == "right":
        left = x - width
    else:
        left = x
    # Centre on the cap height so that strings with and without descenders sit alike.
    cap = ctx.text_extents("H")
    baseline = y - (cap.y_bearing + cap.height / 2)

    def path():
        ctx.new_path()
        ctx.move_to(left, baseline)
        ctx.text_path(s)

    if outline:
        path()
        stroke(ctx, outline, outline_width * 2)
    path()
    fill(ctx, colour)
    return width


def wrapped_lines(ctx, s, size, max_width, family=BODY_FONT, bold=False):
    set_font(ctx, size, family, bold)
    lines, line = [], ""
    for word in s.split():
        trial = (line + " " + word).strip()
        if ctx.text_extents(trial).x_advance <= max_width or not line:
            line = trial
        else:
            lines.append(line)
            line = word
    if line:
        lines.append(line)
    return lines


def paragraph(ctx, s, x, y, size, colour, max_width, family=BODY_FONT, bold=False,
              line_height=1.3):
    """Left-aligned wrapped text whose first line is centred on y; returns
    the y after it."""
    for line in wrapped_lines(ctx, s, size, max_width, family, bold):
        text(ctx, line, x, y, size, colour, family, bold, align="left")
        y += size * line_height
    return y


def save_all(out_dir, pictures):
    for name, picture in pictures.items():
        path = os.path.join(out_dir, name)
        if name.endswith(".jpg"):
            picture.save_jpeg(path)
        else:
            picture.save_png(path)
