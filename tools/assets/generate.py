#!/usr/bin/python3
"""Makes every asset of the game under OUT_DIR (the repository's assets/):

  OUT_DIR/res/       what the resource archive holds
  OUT_DIR/bundled/   what also stays in the bundled resource root: the splash
                     picture and the fonts, needed before the archive is unpacked
  OUT_DIR/README.md  every file with its size; the track geometry explained
  OUT_DIR/contact_sheet.png

OUT_DIR/manifest.txt, kept by hand, lists every file name the game asks for;
the run fails when it made a file the manifest lacks or missed one it lists.

Run with Debian's python3 (it has cairo): /usr/bin/python3 tools/assets/generate.py assets
"""

import concurrent.futures
import os
import re
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import badges  # noqa: E402
import buttons  # noqa: E402
import canvas  # noqa: E402
import effects  # noqa: E402
import fonts  # noqa: E402
import readme  # noqa: E402
import screens  # noqa: E402
import sheet  # noqa: E402
import sounds  # noqa: E402
import track  # noqa: E402

BUNDLED_PICTURES = {"splash_screen_android.png"}


def read_manifest(path):
    """{section: [names]} from lines of names under "[section]" headers."""
    sections, current = {}, None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("[") and line.endswith("]"):
                current = line[1:-1]
                sections.setdefault(current, [])
            elif current is None:
                raise SystemExit(f"{path}: '{line}' comes before any [section]")
            else:
                sections[current].append(line)
    return sections


def natural_order(name):
    """achi_2 before achi_10."""
    return [int(part) if part.isdigit() else part for part in re.split(r"(\d+)", name)]


def fresh_folder(path):
    if os.path.isdir(path):
        shutil.rmtree(path)
    os.makedirs(path)


def check_against_manifest(manifest, res_dir, bundled_dir, licence_files):
    problems = []
    for section, folder in (("archive", res_dir), ("bundled", bundled_dir)):
        listed = set(manifest.get(section, []))
        present = set(os.listdir(folder)) - licence_files
        problems += [f"{section}: {n} is listed but was not made" for n in sorted(listed - present)]
        problems += [f"{section}: {n} was made but is not listed" for n in sorted(present - listed)]
    if problems:
        raise SystemExit("manifest mismatch:\n  " + "\n  ".join(problems))


def main(argv):
    if len(argv) != 2:
        raise SystemExit("usage: generate.py OUT_DIR")
    out_dir = os.path.abspath(argv[1])
    manifest_path = os.path.join(out_dir, "manifest.txt")
    if not os.path.exists(manifest_path):
        raise SystemExit(f"{manifest_path} is missing")
    manifest = read_manifest(manifest_path)
    for tool in ("lame", "cjpeg", "fc-match"):
        if shutil.which(tool) is None:
            raise SystemExit(f"'{tool}' is missing; run ./x setup")
    canvas.check_fonts()

    res_dir = os.path.join(out_dir, "res")
    bundled_dir = os.path.join(out_dir, "bundled")
    fresh_folder(res_dir)
    fresh_folder(bundled_dir)

    with concurrent.futures.ProcessPoolExecutor() as pool:
        sound_jobs = [pool.submit(sounds.encode, name, res_dir) for name in sounds.names()]

        track_pictures = track.pictures()
        pictures = {}
        pictures.update(track_pictures)
        pictures.update(buttons.pictures())
        pictures.update(screens.pictures(track_pictures))
        pictures.update(badges.pictures())
        for name, picture in pictures.items():
            folder = bundled_dir if name in BUNDLED_PICTURES else res_dir
            canvas.save_all(folder, {name: picture})
        pictures.update(effects.write(res_dir))
        canvas.save_all(res_dir, {n: p for n, p in pictures.items()
                                  if n in (effects.SPARKLE_TEXTURE, effects.BOX_PAGE)})
        font_names = fonts.copy_fonts(bundled_dir)
        sounds_info = {}
        for job in sound_jobs:
            name, seconds, channels = job.result()
            sounds_info[name] = (seconds, channels)

    licence_files = {fonts.licence_name(n) for n in font_names}
    check_against_manifest(manifest, res_dir, bundled_dir, licence_files)

    entries = [(name, pictures[name].surface) for name in sorted(pictures, key=natural_order)]
    sheet.contact_sheet(entries, os.path.join(out_dir, "contact_sheet.png"))
    readme.write(os.path.join(out_dir, "README.md"), res_dir, bundled_dir, pictures, sounds_info)
    print(f"assets: {len(pictures)} pictures, {len(sounds.names())} sounds, {len(font_names)} fonts "
          f"in {out_dir}")


if __name__ == "__main__":
    main(sys.argv)
