"""The contact sheet: every picture scaled into a cell on a checkerboard (so
transparency shows), with its name and size under it."""

import math
import os

import cairo

from canvas import fill, set_font, text
from palette import CREAM, NIGHT


def _load(path):
    if path.endswith(".png"):
        return cairo.ImageSurface.create_from_png(path)
    return None  # JPEG thumbnails come from the picture itself (see contact_sheet)


def contact_sheet(entries, out_path, cell=150, columns=12, title="Kelvara assets"):
    """entries: list of (name, cairo.ImageSurface)."""
    label_h = 30
    pad = 10
    rows = math.ceil(len(entries) / columns)
    width = columns * (cell + pad) + pad
    height = 60 + rows * (cell + label_h + pad) + pad
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    c = cairo.Context(surface)
    c.rectangle(0, 0, width, height)
    fill(c, NIGHT)
    text(c, title + f" ({len(entries)} pictures)", width / 2, 30, 26, CREAM)
    for i, (name, picture) in enumerate(entries):
        col, row = i % columns, i // columns
        x = pad + col * (cell + pad)
        y = 60 + row * (cell + label_h + pad)
        c.save()
        c.rectangle(x, y, cell, cell)
        c.clip()
        square = 10
        for yy in range(0, cell, square):
            for xx in range(0, cell, square):
                c.rectangle(x + xx, y + yy, square, square)
                fill(c, "#5a5d78" if (xx // square + yy // square) % 2 else "#44475f")
        w, h = picture.get_width(), picture.get_height()
        scale = min(cell / w, cell / h, 1.0)
        c.translate(x + (cell - w * scale) / 2, y + (cell - h * scale) / 2)
        c.scale(scale, scale)
        c.set_source_surface(picture, 0, 0)
        c.get_source().set_filter(cairo.FILTER_GOOD)
        c.paint()
        c.restore()
        set_font(c, 11, bold=False)
        text(c, name, x + cell / 2, y + cell + 9, 11, CREAM, bold=False, max_width=cell)
        text(c, f"{w} x {h}", x + cell / 2, y + cell + 23, 10, "#9aa0d0", bold=False)
    surface.write_to_png(out_path)


def preview(folder, names, out_path, cell=200, columns=6):
    entries = []
    for name in names:
        surface = _load(os.path.join(folder, name))
        if surface is not None:
            entries.append((name, surface))
    contact_sheet(entries, out_path, cell=cell, columns=columns, title="preview")
