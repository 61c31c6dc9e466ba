#!/usr/bin/python3
"""The page's figures in headless Chromium (build/web, built by ./x web)
against ./x serve on 127.0.0.1, on a 432 x 768 phone at a pixel ratio of 2.5:

- the download: each file's bytes as served, and gzip -9'd as a server that
  compresses would send them;
- from the page's start to its first frame (the splash) and to the main menu;
- the animation frames of runs the autoplay plays: the game's work in each
  and the time from one to the next, for each way of drawing the canvas
  (renderer=webgl, renderer=software), and the software path's against
  WebGL's in the same run of this program.

Figures only, nothing asserted: the machines are shared and noisy.

Usage: bench/web_page.py [--loads N] [--seconds S]
"""

import argparse
import gzip
import statistics
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "web"))

from chromium import Browser  # noqa: E402
from run_game import MAIN_MENU, Server, phone_page  # noqa: E402

PAGE = ROOT / "build" / "web"
DOWNLOAD = ("index.html", "kelvara.js", "kelvara.wasm", "kelvara.data")
RENDERERS = ("webgl", "software")
RUN = "analytics: screen Kelvara ANDROID : PlayArea"


def download_sizes():
    rows = [(name, (PAGE / name).stat().st_size,
             len(gzip.compress((PAGE / name).read_bytes(), 9))) for name in DOWNLOAD]
    print("download                 bytes    gzip -9")
    for name, size, packed in rows:
        print(f"  {name:<14} {size:>12,} {packed:>10,}")
    print(f"  {'all':<14} {sum(r[1] for r in rows):>12,} {sum(r[2] for r in rows):>10,}")


def since_start(page, message):
    return message.at - page.evaluate("performance.timeOrigin")


def one_load(server, renderer):
    """A fresh browser's load: ms to the first frame and to the main menu."""
    with Browser(timeout=60) as browser:
        page = phone_page(browser)
        page.navigate(f"{server.url}index.html?renderer={renderer}")
        page.wait(lambda: any(MAIN_MENU in m.text for m in page.console), 120)
        menu = next(m for m in page.console if MAIN_MENU in m.text)
        return page.evaluate("window.kelvara.frames.first"), since_start(page, menu)


def run_frames(server, renderer, seconds):
    """The frames of `seconds` of autoplayed runs: (work ms, ms between frames)."""
    with Browser(timeout=60) as browser:
        page = phone_page(browser)
        page.navigate(f"{server.url}index.html?renderer={renderer}&autoplay&seed=7")
        page.wait(lambda: any(RUN in m.text for m in page.console), 120)
        started = page.evaluate("performance.now()")
        page.wait(lambda: False, seconds)
        frames = page.evaluate("window.kelvara.frames")
        during = [i for i, at in enumerate(frames["at"]) if at > started]
        at = [frames["at"][i] for i in during]
        work = [frames["work"][i] for i in during]
        drawn = page.console_lines("canvas renderer:")
        return work, [b - a for a, b in zip(at, at[1:])], drawn


def spread(values):
    ordered = sorted(values)
    return (statistics.median(ordered), ordered[int(len(ordered) * 0.95)], ordered[-1])


def main():
    parser = argparse.ArgumentParser(description="The page's figures in headless Chromium.")
    parser.add_argument("--loads", type=int, default=3, help="fresh loads per renderer")
    parser.add_argument("--seconds", type=float, default=10, help="of runs per renderer")
    options = parser.parse_args()
    if not (PAGE / "index.html").is_file():
        print("web: no page in build/web; build it with ./x web", file=sys.stderr)
        return 2
    download_sizes()
    medians = {}
    with Server() as server:
        for renderer in RENDERERS:
            loads = [one_load(server, renderer) for _ in range(options.loads)]
            first = statistics.median(load[0] for load in loads)
            menu = statistics.median(load[1] for load in loads)
            work, between, drawn = run_frames(server, renderer, options.seconds)
            medians[renderer] = (statistics.median(work), statistics.median(between))
            print(f"\n{renderer} ({drawn[0] if drawn else 'no canvas line'}), "
                  f"median of {options.loads} fresh loads:")
            print(f"  page start to the first frame (splash) {first:8.0f} ms")
            print(f"  page start to the main menu            {menu:8.0f} ms")
            print(f"  {len(work)} frames of {options.seconds:.0f} s of runs (ms)  median    p95    max")
            print("  the game's work in a frame       {:7.2f} {:6.2f} {:6.2f}".format(*spread(work)))
            print("  from one frame to the next       {:7.2f} {:6.2f} {:6.2f}".format(*spread(between)))
    # WebGL's work in a frame leaves out the drawing itself, which the
    # browser does afterwards: the time between frames is what a player sees.
    (soft_work, soft_between), (gl_work, gl_between) = medians["software"], medians["webgl"]
    print(f"\nsoftware / webgl (medians): the game's work in a frame {soft_work / gl_work:.2f}, "
          f"from one frame to the next {soft_between / gl_between:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
