#!/usr/bin/python3
"""Runs the browser probe (tools/web/probe) in headless Chromium on a phone-shaped
page and checks what it reports: every library worked, the page has the phone's
metrics, two fingers at once reach the program where they were put down, and the
page draws. Saves a screenshot beside the page.

Usage: tests/web/run_probe.py BUILD_FOLDER   (the folder holding web_probe.html)
"""

import re
import struct
import sys
from pathlib import Path

from chromium import Browser, DevToolsError
from static_server import StaticServer

ROOT = Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
LIBRARIES = (
    "sdl2",
    "sdl2_image",
    "sdl2_ttf",
    "sdl2_mixer",
    "chipmunk",
    "sqlite3",
    "libzip",
    "zlib",
    "pugixml",
    "nlohmann_json",
)

# The phone the page is shown on: CSS pixels and device pixel ratio.
WIDTH, HEIGHT, PIXEL_RATIO = 432, 768, 2.5
FINGERS = ((1, 108.0, 192.0), (2, 324.0, 576.0))


def picture_size(path: Path):
    """Width and height from a PNG's header or a JPEG's frame marker."""
    data = path.read_bytes()
    if data.startswith(b"\x89PNG"):
        return struct.unpack(">II", data[16:24])
    at = 2
    while at + 9 < len(data):
        marker, length = data[at + 1], struct.unpack(">H", data[at + 2 : at + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2):
            height, width = struct.unpack(">HH", data[at + 5 : at + 9])
            return width, height
        at += 2 + length
    raise ValueError(f"{path}: no picture size found")


class Checks:
    def __init__(self):
        self.passed = self.failed = 0

    def expect(self, condition, what):
        print(f"{'ok  ' if condition else 'FAIL'} {what}")
        if condition:
            self.passed += 1
        else:
            self.failed += 1
        return condition


def check_libraries(checks, lines):
    reports = {}
    for line in lines:
        found = re.match(r"probe (ok|FAIL) (\w+): (.*)", line)
        if found:
            reports[found[2]] = (found[1] == "ok", found[3])
    for library in LIBRARIES:
        ok, detail = reports.get(library, (False, "no report"))
        checks.expect(ok, f"{library}: {detail}")
    sdl = reports.get("sdl2", (False, ""))[1]
    device = f"{round(WIDTH * PIXEL_RATIO)}x{round(HEIGHT * PIXEL_RATIO)}"
    checks.expect(
        f"drawable {device}" in sdl and "renderer opengles2" in sdl,
        f"SDL draws with WebGL on the phone's {device} device pixels",
    )
    pictures = re.findall(r"(\S+\.(?:png|jpg)) (\d+)x(\d+)", reports.get("sdl2_image", (0, ""))[1])
    for name, width, height in pictures:
        source = next(ASSETS.rglob(name))
        checks.expect(
            picture_size(source) == (int(width), int(height)),
            f"{name} decoded at the size its file gives",
        )


def check_touches(checks, page, screenshot: Path):
    page.touch("touchStart", FINGERS)
    page.wait(lambda: len(page.console_lines("probe touch down")) >= 2, timeout=10)
    downs = [line.split()[3:] for line in page.console_lines("probe touch down")]
    if not checks.expect(
        len(downs) == 2 and len({id for id, _, _ in downs}) == 2,
        "two fingers down at once arrive as two touches",
    ):
        return
    for (_, x, y), (_, seen_x, seen_y) in zip(FINGERS, downs):
        checks.expect(
            abs(float(seen_x) - x / WIDTH) < 0.01 and abs(float(seen_y) - y / HEIGHT) < 0.01,
            f"a finger put down at ({x:.0f}, {y:.0f}) arrives there",
        )
    # The first finger slides down by a quarter of the page; the second holds still.
    (first, x, y), second = FINGERS
    moved = (first, x, y + HEIGHT / 4)
    page.touch("touchMove", [moved, second])

    def arrived():
        return any(
            line.split()[3] == downs[0][0]
            and abs(float(line.split()[5]) - moved[2] / HEIGHT) < 0.01
            for line in page.console_lines("probe touch move")
        )

    checks.expect(page.wait(arrived, timeout=10), "the first finger's slide arrives where it ends")
    page.evaluate("new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)))")
    page.screenshot(screenshot)
    checks.expect(
        picture_size(screenshot) == (round(WIDTH * PIXEL_RATIO), round(HEIGHT * PIXEL_RATIO)),
        f"screenshot of the page at device pixels: {screenshot}",
    )
    page.touch("touchEnd", [])
    page.wait(lambda: len(page.console_lines("probe touch up")) >= 2, timeout=10)
    checks.expect(len(page.console_lines("probe touch up")) == 2, "both fingers lifted")


def run(folder: Path):
    checks = Checks()
    with StaticServer(folder) as server, Browser() as browser:
        page = browser.open_page()
        page.emulate_phone(WIDTH, HEIGHT, PIXEL_RATIO)
        page.navigate(server.url + "web_probe.html")
        done = page.wait(lambda: page.console_lines("probe done:"), timeout=60)
        lines = page.console_lines("probe ")
        for line in lines:
            print(f"     {line}")
        if not checks.expect(bool(done), "the probe finished its checks"):
            for message in page.console:
                print(f"     {message.kind}: {message.text}")
            return checks
        check_libraries(checks, lines)
        metrics = page.evaluate(
            "[innerWidth, innerHeight, devicePixelRatio, navigator.maxTouchPoints,"
            " Module.canvas.width, Module.canvas.height]"
        )
        checks.expect(
            metrics[:3] == [WIDTH, HEIGHT, PIXEL_RATIO] and metrics[3] >= 2,
            f"the page is a touch phone of {WIDTH}x{HEIGHT} at {PIXEL_RATIO}: {metrics}",
        )
        check_touches(checks, page, folder / "web_probe.png")
        for message in page.console:
            if message.kind not in ("log", "info", "debug"):
                print(f"     {message.kind}: {message.text}")
        checks.expect(
            not any("streaming compile failed" in m.text for m in page.console),
            "the wasm compiled while it downloaded (served as application/wasm)",
        )
        checks.expect(
            not any(m.kind in ("error", "exception") for m in page.console),
            "no error or exception on the page's console",
        )
    return checks


def main():
    if len(sys.argv) != 2 or not (Path(sys.argv[1]) / "web_probe.html").is_file():
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    try:
        checks = run(Path(sys.argv[1]).resolve())
    except DevToolsError as error:
        print(f"web-probe: {error}", file=sys.stderr)
        return 1
    print(f"web-probe: {checks.passed} passed, {checks.failed} failed")
    return 0 if checks.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
