"""The two fonts the game asks for by name, copied from Debian's font
packages with their licences beside them."""

import os
import shutil

FONTS = {
    # A squared, technical face in the spirit of the title font.
    "SF TransRobotics.ttf": ("/usr/share/fonts/truetype/play/Play-Bold.ttf",
                             "/usr/share/doc/fonts-play/copyright", "Play Bold (fonts-play)"),
    # Metric-compatible with Arial, for the splash's system-font label.
    "Arial.ttf": ("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                  "/usr/share/doc/fonts-liberation2/copyright",
                  "Liberation Sans Regular (fonts-liberation2)"),
}


def licence_name(font_name):
    return font_name + ".LICENSE.txt"


def copy_fonts(out_dir):
    for name, (source, licence, description) in FONTS.items():
        if not os.path.exists(source):
            raise SystemExit(f"missing {source}; install the font packages listed in ./x")
        shutil.copyfile(source, os.path.join(out_dir, name))
        with open(licence, encoding="utf-8") as f:
            terms = f.read()
        with open(os.path.join(out_dir, licence_name(name)), "w", encoding="utf-8") as f:
            f.write(f'"{name}" is {description}, copied unchanged under this file name.\n'
                    "Its copyright and licence, as Debian ships them:\n\n" + terms)
    return list(FONTS)
