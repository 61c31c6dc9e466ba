"""Data-driven effects: the play field's sparkle emitter ("sparkel.plist" and
its texture) and the reward box skeleton ("box.json", "box.atlas", "box.png").

The plist is the usual Apple property-list XML particle description; the
skeleton is skeleton JSON (bones, slots, a default skin of region attachments,
animations of bone translate / rotate / scale keys, all linear) with a text
atlas in the libGDX layout. assets/README.md lists what each file holds."""

import json
import math
import os
from xml.sax.saxutils import escape

from canvas import Picture, circle, fill, linear, polygon, radial, rounded_rect, star_points, stroke
from palette import CREAM, GOLD, INK, ORANGE, VIOLET, darker, lighter, with_alpha

# ---------------------------------------------------------------- sparkle

SPARKLE_TEXTURE = "sparkel.png"


def sparkle_texture():
    d = 32
    p = Picture(d, d)
    c = p.ctx
    circle(c, d / 2, d / 2, d / 2)
    fill(c, radial(d / 2, d / 2, 0, d / 2, [(0, (1, 1, 1, 0.9)), (0.35, (1, 1, 1, 0.35)), (1, (1, 1, 1, 0))]))
    polygon(c, star_points(d / 2, d / 2, d / 2 - 1, 2.2, count=4, rotation=0))
    fill(c, (1, 1, 1, 0.95))
    return p


# Drifting motes over the track: emitted along the top edge of the world
# layer (the emitter sits at (384, 1024)) and falling slowly through it.
SPARKLE = [
    ("configName", "string", "sparkel"),
    ("emitterType", "integer", 0),
    ("maxParticles", "integer", 48),
    ("duration", "real", -1.0),
    ("emissionRate", "real", 8.0),
    ("particleLifespan", "real", 6.0),
    ("particleLifespanVariance", "real", 1.5),
    ("angle", "real", 270.0),
    ("angleVariance", "real", 12.0),
    ("speed", "real", 110.0),
    ("speedVariance", "real", 40.0),
    ("gravityx", "real", 0.0),
    ("gravityy", "real", -8.0),
    ("radialAcceleration", "real", 0.0),
    ("radialAccelVariance", "real", 0.0),
    ("tangentialAcceleration", "real", 0.0),
    ("tangentialAccelVariance", "real", 0.0),
    ("sourcePositionx", "real", 0.0),
    ("sourcePositiony", "real", 0.0),
    ("sourcePositionVariancex", "real", 384.0),
    ("sourcePositionVariancey", "real", 0.0),
    ("startParticleSize", "real", 22.0),
    ("startParticleSizeVariance", "real", 10.0),
    ("finishParticleSize", "real", 6.0),
    ("finishParticleSizeVariance", "real", 3.0),
    ("rotationStart", "real", 0.0),
    ("rotationStartVariance", "real", 180.0),
    ("rotationEnd", "real", 90.0),
    ("rotationEndVariance", "real", 90.0),
    ("startColorRed", "real", 1.0),
    ("startColorGreen", "real", 0.94),
    ("startColorBlue", "real", 0.76),
    ("startColorAlpha", "real", 0.85),
    ("startColorVarianceRed", "real", 0.0),
    ("startColorVarianceGreen", "real", 0.1),
    ("startColorVarianceBlue", "real", 0.2),
    ("startColorVarianceAlpha", "real", 0.1),
    ("finishColorRed", "real", 0.99),
    ("finishColorGreen", "real", 0.62),
    ("finishColorBlue", "real", 0.02),
    ("finishColorAlpha", "real", 0.0),
    ("finishColorVarianceRed", "real", 0.0),
    ("finishColorVarianceGreen", "real", 0.0),
    ("finishColorVarianceBlue", "real", 0.0),
    ("finishColorVarianceAlpha", "real", 0.0),
    ("maxRadius", "real", 0.0),
    ("maxRadiusVariance", "real", 0.0),
    ("minRadius", "real", 0.0),
    ("minRadiusVariance", "real", 0.0),
    ("rotatePerSecond", "real", 0.0),
    ("rotatePerSecondVariance", "real", 0.0),
    # GL_SRC_ALPHA, GL_ONE: additive, so the motes light up what they cross.
    ("blendFuncSource", "integer", 770),
    ("blendFuncDestination", "integer", 1),
    ("textureFileName", "string", SPARKLE_TEXTURE),
]


def plist_xml(entries):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for key, kind, value in sorted(entries, key=lambda e: e[0]):
        lines.append(f"\t<key>{escape(key)}</key>")
        if kind == "real":
            lines.append(f"\t<real>{value:g}</real>")
        elif kind == "integer":
            lines.append(f"\t<integer>{int(value)}</integer>")
        else:
            lines.append(f"\t<string>{escape(str(value))}</string>")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


# ---------------------------------------------------------------- reward box

BOX_PAGE = "box.png"
BOX_PAGE_SIZE = (1024, 512)


def _box_base():
    w, h = 300, 200
    p = Picture(w, h)
    c = p.ctx
    rounded_rect(c, 6, 10, w - 12, h - 16, 22)
    fill(c, linear(0, 0, 0, h, [(0, lighter(VIOLET, 0.15)), (1, darker(VIOLET, 0.4))]))
    c.rectangle(w / 2 - 26, 10, 52, h - 16)
    fill(c, linear(0, 0, 0, h, [(0, lighter(GOLD, 0.2)), (1, darker(GOLD, 0.25))]))
    rounded_rect(c, 6, 10, w - 12, h - 16, 22)
    stroke(c, INK, 5)
    for x in (30, w - 30):
        circle(c, x, 40, 7)
        fill(c, CREAM)
    return p


def _box_lid():
    w, h = 320, 100
    p = Picture(w, h)
    c = p.ctx
    rounded_rect(c, 5, 20, w - 10, h - 28, 18)
    fill(c, linear(0, 20, 0, h, [(0, lighter(VIOLET, 0.35)), (1, darker(VIOLET, 0.2))]))
    c.rectangle(w / 2 - 28, 20, 56, h - 28)
    fill(c, GOLD)
    rounded_rect(c, 5, 20, w - 10, h - 28, 18)
    stroke(c, INK, 5)
    # The bow on top.
    for side in (-1, 1):
        polygon(c, [(w / 2, 26), (w / 2 + side * 60, 2), (w / 2 + side * 66, 34)])
        fill(c, ORANGE)
        polygon(c, [(w / 2, 26), (w / 2 + side * 60, 2), (w / 2 + side * 66, 34)])
        stroke(c, INK, 4)
    circle(c, w / 2, 26, 12)
    fill(c, lighter(ORANGE, 0.2))
    circle(c, w / 2, 26, 12)
    stroke(c, INK, 4)
    return p


def _box_rays():
    d = 400
    p = Picture(d, d)
    c = p.ctx
    for k in range(12):
        a = k * math.pi / 6
        polygon(c, [(d / 2, d / 2), (d / 2 + 200 * math.cos(a - 0.12), d / 2 + 200 * math.sin(a - 0.12)),
                    (d / 2 + 200 * math.cos(a + 0.12), d / 2 + 200 * math.sin(a + 0.12))])
        fill(c, radial(d / 2, d / 2, 20, 200, [(0, with_alpha(CREAM, 0.8)), (1, with_alpha(GOLD, 0))]))
    circle(c, d / 2, d / 2, 90)
    fill(c, radial(d / 2, d / 2, 0, 90, [(0, with_alpha("#ffffff", 0.9)), (1, with_alpha(GOLD, 0))]))
    return p


def _box_star():
    d = 64
    p = Picture(d, d)
    c = p.ctx
    polygon(c, star_points(d / 2, d / 2 + 2, 30, 13))
    fill(c, linear(0, 0, 0, d, [(0, lighter(GOLD, 0.5)), (1, GOLD)]))
    polygon(c, star_points(d / 2, d / 2 + 2, 30, 13))
    stroke(c, INK, 3)
    return p


# Regions of the page: name -> (picture, x, y) with y measured from the top.
def _box_regions():
    return {
        "box_rays": (_box_rays(), 0, 0),
        "box_base": (_box_base(), 400, 0),
        "box_lid": (_box_lid(), 400, 200),
        "box_star": (_box_star(), 720, 0),
    }


def box_page(regions):
    w, h = BOX_PAGE_SIZE
    page = Picture(w, h)
    for picture, x, y in regions.values():
        page.ctx.set_source_surface(picture.surface, x, y)
        page.ctx.paint()
    return page


def box_atlas(regions):
    w, h = BOX_PAGE_SIZE
    lines = ["", BOX_PAGE, f"size: {w},{h}", "format: RGBA8888", "filter: Linear,Linear",
             "repeat: none"]
    for name, (picture, x, y) in regions.items():
        rw, rh = picture.width, picture.height
        lines += [name, "  rotate: false", f"  xy: {x}, {y}", f"  size: {rw}, {rh}",
                  f"  orig: {rw}, {rh}", "  offset: 0, 0", "  index: -1"]
    return "\n".join(lines) + "\n"


def _keys(kind, frames):
    """frames: list of (time, values...) -> skeleton JSON keys of that timeline."""
    out = []
    for frame in frames:
        if kind == "rotate":
            out.append({"time": frame[0], "angle": frame[1]})
        else:
            out.append({"time": frame[0], "x": frame[1], "y": frame[2]})
    return out


def box_skeleton(regions):
    def size(name):
        picture = regions[name][0]
        return {"width": picture.width, "height": picture.height}

    bones = [
        {"name": "root"},
        {"name": "rays", "parent": "root", "y": 170},
        {"name": "box", "parent": "root"},
        {"name": "lid", "parent": "box", "y": 178},
        {"name": "star_left", "parent": "root", "x": -190, "y": 120},
        {"name": "star_right", "parent": "root", "x": 130, "y": 260},
    ]
    slots = [
        {"name": "rays", "bone": "rays", "attachment": "box_rays"},
        {"name": "box", "bone": "box", "attachment": "box_base"},
        {"name": "lid", "bone": "lid", "attachment": "box_lid"},
        {"name": "star_left", "bone": "star_left", "attachment": "box_star"},
        {"name": "star_right", "bone": "star_right", "attachment": "box_star"},
    ]
    skins = [{"name": "default", "attachments": {
        "rays": {"box_rays": size("box_rays")},
        "box": {"box_base": dict(y=100, **size("box_base"))},
        "lid": {"box_lid": dict(y=24, **size("box_lid"))},
        "star_left": {"box_star": size("box_star")},
        "star_right": {"box_star": size("box_star")},
    }}]
    # "animation", played once: the box drops in, lands with a squash, shakes,
    # and the lid flies open while the rays and stars grow.
    opening = {"bones": {
        "box": {
            "translate": _keys("translate", [(0, 0, 700), (0.35, 0, 0), (0.5, 0, 18), (0.6, 0, 0)]),
            "scale": _keys("scale", [(0, 0.9, 1.15), (0.35, 1.2, 0.78), (0.5, 0.94, 1.08),
                                     (0.6, 1, 1), (0.8, 1.08, 0.94), (0.9, 1, 1)]),
            "rotate": _keys("rotate", [(0.6, 0), (0.68, -6), (0.76, 6), (0.84, -4), (0.92, 3),
                                       (1.0, 0)]),
        },
        "lid": {
            "translate": _keys("translate", [(0, 0, 0), (1.0, 0, 0), (1.2, -40, 150), (1.4, -70, 110)]),
            "rotate": _keys("rotate", [(0, 0), (1.0, 0), (1.2, 25), (1.4, 38)]),
        },
        "rays": {
            "scale": _keys("scale", [(0, 0, 0), (1.0, 0, 0), (1.4, 1.25, 1.25), (1.6, 1, 1)]),
            "rotate": _keys("rotate", [(1.0, 0), (1.6, -30)]),
        },
        "star_left": {"scale": _keys("scale", [(0, 0, 0), (1.1, 0, 0), (1.35, 1.3, 1.3), (1.5, 1, 1)])},
        "star_right": {"scale": _keys("scale", [(0, 0, 0), (1.2, 0, 0), (1.45, 1.3, 1.3), (1.6, 1, 1)])},
    }}
    # "animation2", looped after it: the open box breathes, the lid hovers,
    # the stars twinkle and the rays turn 60 degrees a loop, which their
    # twelve-fold symmetry makes seamless.
    idle = {"bones": {
        "box": {"scale": _keys("scale", [(0, 1, 1), (0.5, 1.04, 0.97), (1.0, 1, 1), (1.5, 1.04, 0.97),
                                         (2.0, 1, 1)])},
        "lid": {
            "translate": _keys("translate", [(0, -70, 110), (1.0, -70, 124), (2.0, -70, 110)]),
            "rotate": _keys("rotate", [(0, 38), (1.0, 34), (2.0, 38)]),
        },
        "rays": {"rotate": _keys("rotate", [(0, -30), (1.0, -60), (2.0, -90)])},
        "star_left": {"scale": _keys("scale", [(0, 1, 1), (0.5, 0.7, 0.7), (1.0, 1, 1), (2.0, 1, 1)])},
        "star_right": {"scale": _keys("scale", [(0, 1, 1), (1.0, 1, 1), (1.5, 0.7, 0.7), (2.0, 1, 1)])},
    }}
    skeleton = {
        "skeleton": {"hash": "kelvara-reward-box", "spine": "3.8.99", "x": -200, "y": 0,
                     "width": 400, "height": 420, "images": "./"},
        "bones": bones,
        "slots": slots,
        "skins": skins,
        "animations": {"animation": opening, "animation2": idle},
    }
    return json.dumps(skeleton, indent=1, sort_keys=False) + "\n"


def write(out_dir):
    """Writes the plists, the skeleton and their textures; returns the
    pictures drawn (for the contact sheet)."""
    with open(os.path.join(out_dir, "sparkel.plist"), "w", encoding="utf-8") as f:
        f.write(plist_xml(SPARKLE))
    regions = _box_regions()
    page = box_page(regions)
    with open(os.path.join(out_dir, "box.atlas"), "w", encoding="utf-8") as f:
        f.write(box_atlas(regions))
    with open(os.path.join(out_dir, "box.json"), "w", encoding="utf-8") as f:
        f.write(box_skeleton(regions))
    return {SPARKLE_TEXTURE: sparkle_texture(), BOX_PAGE: page}
