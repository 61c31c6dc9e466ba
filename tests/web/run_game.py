#!/usr/bin/python3
"""The game's page (build/web, built by ./x web) in headless Chromium against
./x serve on 127.0.0.1, with the tests' scripts served beside it:

- boot: on a 432 x 768 phone at a pixel ratio of 2.5, resized while it
  loads, the page boots to the main menu (its analytics name on the console) on a 1080 x 1920 canvas, the
  desktop's 1080 x 1920 window, drawn by the software renderer since
  Chromium's WebGL is SwiftShader here, a rasteriser on the CPU;
- input: the first touch starts the sound; a finger is one touch, two
  fingers are two, the mouse is a finger of its own; the page hidden and
  shown is background and foreground, and a run hidden is paused first;
- golden: the golden session of tests/golden played in the page writes what
  the desktop writes (the same hash);
- store: a purchase survives a reload; reloads at random moments of a page
  playing by itself reopen the store with every value committed before the
  last completed sync; a second tab says the game is open elsewhere and
  leaves the store alone.

- session: a session played by a script with the page's own videos: a run,
  the test's two fingers on two HUD buttons at once start both boosters, a
  lane changed by touch, a hit continued by a video the page draws, game
  over, a purchase; after a reload the store holds all of it; drawn through
  WebGL, asked for.

- screens: the pictures of every screen on a 1080 x 1920 phone, taken by
  the script of docs/screens in the page at the phone's viewport, are the
  desktop's of the same script (its debug build, offscreen): the same pixels
  but a few from the software renderer, within two levels on average
  through WebGL.

Usage: tests/web/run_game.py [--only NAME]... [--seed N]
       (boot, golden, store, session, screens)
Screenshots and, on a golden mismatch, the page's files go to build/web-test/.
"""

import argparse
import base64
import json
import random
import shutil
import subprocess
import sys
import time
from pathlib import Path

from chromium import Browser, DevToolsError

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "build" / "web-test"
GOLDEN = ROOT / "tests" / "golden"
GOLDEN_FILES = ("journal.jsonl", "first-hit-scene.json", "store.json", "scene.json")
GOLDEN_QUERY = "window=768x1024&ads=both&seed=7&clock=1798000000&fresh"

SESSION_QUERY = "seed=7&clock=1798000000&ads=both&videos=simulated&renderer=webgl&trace=touches"
# The booster buttons' tags (shell/Booster) and their stock keys.
MAGNET, BULLET = 1, 3
BOOSTER_STOCKS = ("MegnetBooster", "SlowBooster", "BulletBooster", "ShieldBooster")
PRESSED = ("MegnetBooster", "BulletBooster")
FIRST_TOUCH_FINGER = 7  # the page's fingers on the canvas, after the mouse and the keys

# The phone the page is shown on: CSS pixels and device pixel ratio.
WIDTH, HEIGHT, PIXEL_RATIO = 432, 768, 2.5
MAIN_MENU = "analytics: screen Kelvara ANDROID : MainScreen"
RUN = "analytics: screen Kelvara ANDROID : PlayArea"
PAUSED = "analytics: screen Kelvara ANDROID : PauseScreen"
HIDDEN = "page hidden: the game goes to the background"
SHOWN = "page shown: the game comes to the foreground"
# Reloads early in a load (the program starting, the archive unpacking, the
# splash: 0.2 to 3 s after it) and late, in runs that collect coins (each one
# a commit): once the load has committed 1 to 30 times, within 0.3 s more.
EARLY_RELOADS, LATE_RELOADS = 3, 5
RELOADS = EARLY_RELOADS + LATE_RELOADS


class Checks:
    def __init__(self):
        self.passed = self.failed = 0

    def expect(self, condition, what):
        print(f"{'ok  ' if condition else 'FAIL'} {what}", flush=True)
        if condition:
            self.passed += 1
        else:
            self.failed += 1
        return condition


class Server:
    """./x serve on a free port of 127.0.0.1, the tests and docs folders and
    the tests' output mounted at /tests/, /docs/ and /out/."""

    def __enter__(self):
        self._process = subprocess.Popen(
            [ROOT / "x", "serve", "0", "--mount", f"tests={ROOT / 'tests'}",
             "--mount", f"docs={ROOT / 'docs'}", "--mount", f"out={OUT}"],
            stdout=subprocess.PIPE,
            stdin=subprocess.DEVNULL,
            text=True,
        )
        first = self._process.stdout.readline()
        if "http://127.0.0.1:" not in first:
            self._process.kill()
            raise DevToolsError(f"./x serve did not start: {first!r}")
        self.url = first.split(" at ", 1)[1].strip()
        return self

    def __exit__(self, *_):
        self._process.terminate()
        self._process.wait(timeout=10)


def fnv1a64(data: bytes, hash=0xCBF29CE484222325):
    for byte in data:
        hash = ((hash ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return hash


def golden_digest(files):
    """tests/golden/GoldenDigest: each file's name, a NUL, its bytes, a NUL."""
    hash = fnv1a64(b"")
    for name, text in files:
        for part in (name.encode(), b"\0", text.encode(), b"\0"):
            hash = fnv1a64(part, hash)
    return f"{hash:016x}"


def phone_page(browser):
    page = browser.open_page()
    page.emulate_phone(WIDTH, HEIGHT, PIXEL_RATIO)
    return page


def wait_for_line(page, text, timeout, since=0):
    return page.wait(lambda: any(text in m.text for m in page.console[since:]), timeout)


def load(page, url, wait_for, timeout):
    """Navigates and waits for a console line of this load; False when none came."""
    since = len(page.console)
    page.navigate(url)
    return wait_for_line(page, wait_for, timeout, since)


def run_script(page, url, timeout):
    """Loads a scripted page and waits for its script's end: (status, message)."""
    page.navigate(url)
    page.wait(lambda: page.evaluate("window.kelvara && window.kelvara.scriptEnded") is not None,
              timeout)
    ended = page.evaluate("window.kelvara && window.kelvara.scriptEnded")
    return (ended["status"], ended["message"]) if ended else (None, "no end in time")


def read_page_file(page, path):
    return page.evaluate(f"window.kelvara.readFile({json.dumps(path)})")


def expect_slowmo_bought(checks, before, bought):
    """The store's values (store_values) before and after buying one slowmo."""
    checks.expect(bought["SlowBooster"][1] == before["SlowBooster"][1] + 1
                  and bought["TotaleCoin"][1] == before["TotaleCoin"][1] - 100,
                  f"one slowmo bought for 100 coins: {before['SlowBooster']}, "
                  f"{before['TotaleCoin']} to {bought['SlowBooster']}, {bought['TotaleCoin']}")


def console_problems(page):
    return [m for m in page.console if m.kind in ("error", "exception")]


def check_boot(checks, page, server):
    started = time.monotonic()
    booted = checks.expect(load(page, server.url + "index.html?seed=7&trace=touches", MAIN_MENU, 120),
                           f"the page boots to the main menu ({MAIN_MENU!r} on the console)")
    if booted:
        print(f"     main menu {time.monotonic() - started:.1f} s after the page was asked for")
    metrics = page.evaluate(
        "[innerWidth, innerHeight, devicePixelRatio, Module.canvas.width, Module.canvas.height]")
    checks.expect(metrics == [WIDTH, HEIGHT, PIXEL_RATIO, 1080, 1920],
                  f"a {WIDTH}x{HEIGHT} phone at {PIXEL_RATIO} gets a 1080x1920 canvas: {metrics}")
    checks.expect(bool(page.console_lines("winSize=1080.000000,1920.000000")),
                  "the game lays out for a 1080x1920 window, as the desktop's")
    webgl = page.console_lines("canvas: WebGL is ")
    checks.expect(webgl and "SwiftShader" in webgl[0]
                  and page.console_lines("canvas renderer: software (pixman), 1080x1920"),
                  f"WebGL on the CPU ({webgl}): the software renderer draws the canvas")
    OUT.mkdir(parents=True, exist_ok=True)
    page.wait(lambda: False, 3)  # the menu's buttons fly in
    page.screenshot(OUT / "main-menu.png")
    print(f"     screenshot: {OUT / 'main-menu.png'}")
    return booted


def touches_seen(page, since):
    return [line.split()[1:3] for line in page.console_lines("touch ")[since:]]


def check_input(checks, page):
    """On the main menu of a page with trace=touches."""
    settle = "new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)))"

    def touch_lines():
        return len(page.console_lines("touch "))

    # The browser holds the page's sound back until the player answers.
    silent = page.evaluate("window.kelvara.soundState")
    checks.expect(silent == "suspended", f"no sound before the first touch: {silent!r}")

    # An empty spot of the menu: nobody claims it, but every touch is seen.
    seen = touch_lines()
    page.touch("touchStart", [(1, 216, 300)])
    page.touch("touchEnd", [])
    page.wait(lambda: touch_lines() >= seen + 2, 10)
    page.evaluate(settle)
    sounding = page.wait(lambda: page.evaluate("window.kelvara.soundState") == "running", 5)
    checks.expect(sounding, "the first touch starts the sound: "
                  f"{page.evaluate('window.kelvara.soundState')!r}")
    one = touches_seen(page, seen)
    checks.expect(one == [["began", "7"], ["ended", "7"]],
                  f"one finger is one touch, seen once: {one}")
    points = [line.split()[3:5] for line in page.console_lines("touch ")[seen:seen + 1]]
    checks.expect(points == [["540.0", "750.0"]],
                  f"at its device pixel: (216, 300) CSS px is (540, 750): {points}")

    seen = touch_lines()
    page.touch("touchStart", [(1, 100, 300), (2, 300, 300)])
    page.touch("touchEnd", [])
    page.wait(lambda: touch_lines() >= seen + 4, 10)
    page.evaluate(settle)
    two = sorted(touches_seen(page, seen))
    checks.expect(two == [["began", "7"], ["began", "8"], ["ended", "7"], ["ended", "8"]],
                  f"two fingers are two touches with ids of their own: {two}")

    seen = touch_lines()
    for kind in ("mousePressed", "mouseReleased"):
        page.call("Input.dispatchMouseEvent",
                  {"type": kind, "x": 216, "y": 300, "button": "left", "clickCount": 1})
    page.wait(lambda: touch_lines() >= seen + 2, 10)
    page.evaluate(settle)
    mouse = touches_seen(page, seen)
    checks.expect(mouse == [["began", "0"], ["ended", "0"]], f"the mouse is finger 0: {mouse}")

    since = len(page.console)
    page.call("Input.dispatchMouseEvent",
              {"type": "mouseWheel", "x": 216, "y": 300, "deltaX": 0, "deltaY": 100})
    wheel = page.wait(lambda: any(m.text.startswith("wheel ") for m in page.console[since:]), 10)
    turns = [m.text.split()[1:] for m in page.console[since:] if m.text.startswith("wheel ")]
    checks.expect(wheel and len(turns) == 1 and float(turns[0][0]) < 0
                  and turns[0][1:] == ["540.0", "750.0"],
                  f"the wheel turned towards the player turns back over its point: {turns}")

    for hidden, line in ((True, HIDDEN), (False, SHOWN)):
        since = len(page.console)
        set_hidden(page, hidden)
        checks.expect(wait_for_line(page, line, 5, since),
                      f"the page {'hidden' if hidden else 'shown'}: {line!r}")


def check_alert(checks, page):
    """On the main menu of a page with trace=touches: the game's alert, drawn
    over the game, takes every touch until Enter or Escape closes it."""
    settle = "new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)))"

    def touch_reaches_game():
        seen = len(page.console_lines("touch "))
        page.touch("touchStart", [(1, 216, 300)])
        page.touch("touchEnd", [])
        page.evaluate(settle)
        page.evaluate(settle)
        return len(page.console_lines("touch ")) > seen

    more_hidden = "document.getElementById('more').hidden"
    for key in ("Enter", "Escape"):
        since = len(page.console)
        page.evaluate("document.getElementById('more').click()")
        shown = wait_for_line(page, 'alert "More games": ', 5, since)
        page.evaluate(settle)
        if key == "Enter":
            page.screenshot(OUT / "alert.png")
        taken = shown and not touch_reaches_game()
        button_hidden = page.evaluate(more_hidden)
        for kind in ("keyDown", "keyUp"):
            page.call("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": key})
        page.evaluate(settle)
        checks.expect(taken and touch_reaches_game(),
                      f"the more-games alert takes every touch until {key} closes it")
        checks.expect(button_hidden and not page.evaluate(more_hidden),
                      "the page's more-games button is hidden while the alert is up, "
                      f"and back once {key} closes it")


def set_hidden(page, hidden):
    page.evaluate(
        "Object.defineProperty(document, 'hidden', {value: %s, configurable: true});"
        "document.dispatchEvent(new Event('visibilitychange'))" % json.dumps(hidden))


def tap_design(page, x, y):
    """A finger's tap at a point of the design's visible area (768 wide, y up)."""
    width, height = page.evaluate("[innerWidth, innerHeight]")
    scale = width / 768
    page.touch("touchStart", [(1, x * scale, height - y * scale)])
    page.touch("touchEnd", [])


def check_hidden_run(checks, page):
    """From the main menu of a page seeded as the session's: a run hidden with
    nothing over it comes back on the pause screen."""
    since = len(page.console)
    tap_design(page, 384, 682.667)  # Play: the reward popup of pack 1
    if not wait_for_line(page, "analytics: screen Kelvara ANDROID : AchivementPopup", 10, since):
        checks.expect(False, "Play shows the reward popup")
        return
    page.wait(lambda: False, 0.8)  # its start button pops in
    tap_design(page, 384, 270.642)
    if not checks.expect(wait_for_line(page, RUN, 10, since), "its start button starts a run"):
        return
    page.wait(lambda: False, 0.3)  # running, well before the first hit
    since = len(page.console)
    set_hidden(page, True)
    wait_for_line(page, HIDDEN, 5, since)
    said = [m.text for m in page.console[since:]]
    paused = [text for text in said if text in (PAUSED, HIDDEN)]
    checks.expect(paused == [PAUSED, HIDDEN],
                  f"hidden during a run, the page pauses it before the background: {paused}")
    since = len(page.console)
    set_hidden(page, False)
    wait_for_line(page, SHOWN, 5, since)
    page.wait(lambda: False, 0.5)
    checks.expect(not [m for m in page.console[since:] if m.text.startswith("analytics: screen")],
                  "shown again, it stays on the pause screen")

    seen = len(page.console_lines("touch "))
    for kind in ("keyDown", "keyUp"):
        page.call("Input.dispatchKeyEvent", {"type": kind, "key": "ArrowLeft", "code": "ArrowLeft",
                                             "windowsVirtualKeyCode": 37})
    page.wait(lambda: len(page.console_lines("touch ")) >= seen + 2, 5)
    left = [line.split()[1:4] for line in page.console_lines("touch ")[seen:]]
    checks.expect([touch[:2] for touch in left] == [["began", "1"], ["ended", "1"]]
                  and all(float(touch[2]) < 540 for touch in left),
                  f"the left arrow key is a finger of its own on the left lane half: {left}")


# A phone resizes the viewport while a page loads (its address bar slides
# away, it turns): one such resize after the page's script and before the
# game has made its canvas.
RESIZE_WHILE_LOADING = ("addEventListener('DOMContentLoaded', () => "
                        "dispatchEvent(new Event('resize')))")


def check_boot_and_input(checks, browser, server):
    page = phone_page(browser)
    page.call("Page.addScriptToEvaluateOnNewDocument", {"source": RESIZE_WHILE_LOADING})
    if check_boot(checks, page, server):
        check_input(checks, page)
        check_alert(checks, page)
        check_hidden_run(checks, page)
    problems = console_problems(page)
    checks.expect(not problems, f"no error on the page's console: {[m.text for m in problems]}")
    page.call("Page.close")


def check_golden(checks, browser, server):
    page = phone_page(browser)
    started = time.monotonic()
    status, message = run_script(
        page, f"{server.url}index.html?script=tests/golden/session.txt&{GOLDEN_QUERY}", 600)
    if not checks.expect(status == 0, f"the golden session plays to its end: {status} {message}"):
        for line in page.console[-20:]:
            print(f"     {line.kind}: {line.text}")
        return
    print(f"     played in {time.monotonic() - started:.0f} s")
    files = [(name, read_page_file(page, f"/run/{name}") or "") for name in GOLDEN_FILES]
    expected = (GOLDEN / "expected" / "hash.txt").read_text().split()[0]
    actual = golden_digest(files)
    if not checks.expect(actual == expected,
                         f"the page's golden hash is the desktop's: {actual} (expected {expected})"):
        folder = OUT / "golden"
        folder.mkdir(parents=True, exist_ok=True)
        for name, text in files:
            (folder / name).write_text(text)
            if text != (GOLDEN / "expected" / name).read_text():
                print(f"     diff -u {GOLDEN / 'expected' / name} {folder / name}")
    page.call("Page.close")


# The mean difference of two PNG pictures of one size, per channel of each
# pixel (0 to 255): a file of the page's and one served beside it.
MEAN_DIFFERENCE = """async (pageFile, url) => {
  const pixels = async (blob) => {
    const picture = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(picture.width, picture.height);
    const context = canvas.getContext('2d');
    context.drawImage(picture, 0, 0);
    return context.getImageData(0, 0, picture.width, picture.height);
  };
  const mine = await pixels(new Blob([FS.readFile(pageFile)], {type: 'image/png'}));
  const theirs = await pixels(await (await fetch(url)).blob());
  if (mine.width !== theirs.width || mine.height !== theirs.height) {
    return `${mine.width}x${mine.height} against ${theirs.width}x${theirs.height}`;
  }
  let sum = 0;
  for (let i = 0; i < mine.data.length; i += 4) {
    for (let c = 0; c < 3; ++c) sum += Math.abs(mine.data[i + c] - theirs.data[i + c]);
  }
  return sum / (mine.data.length / 4 * 3);
}"""

# The pictures of docs/screens/render-1080x1920.txt, and the most the
# page's may differ from the desktop's, per channel of a pixel on average:
# drawn by the same software renderer, a few dozen pixels a level off (the
# browser's maths rounds a last bit otherwise now and then); through WebGL,
# the same frames sampled by another rasteriser, not another screen.
SCREENS = ("main-menu", "help", "store", "store-upgrades", "pause", "pause-countdown",
           "continue-offer", "game-over")
SCREEN_DIFFERENCE = {"software": 0.001, "webgl": 2.0}
DESKTOP = ROOT / "build" / "debug" / "src" / "kelvara"


def save_page_file(page, path, to):
    data = page.evaluate(
        "(() => { const bytes = FS.readFile(%s); let text = '';"
        " for (let i = 0; i < bytes.length; i += 0x8000)"
        "   text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));"
        " return btoa(text); })()" % json.dumps(path))
    to.write_bytes(base64.b64decode(data))


def desktop_screens(folder):
    """The desktop's pictures of the screens, drawn offscreen by its debug
    build through docs/screens/render.sh, as the README's are."""
    shutil.rmtree(folder, ignore_errors=True)
    done = subprocess.run(
        [ROOT / "docs" / "screens" / "render.sh", DESKTOP, "1080x1920", folder],
        stdin=subprocess.DEVNULL, capture_output=True, text=True)
    if done.returncode != 0:
        print(done.stderr)
    return done.returncode == 0


def check_screens(checks, browser, server):
    """The pictures of every screen on a phone, played in the page at the
    phone's viewport with each way of drawing the canvas, against the
    desktop's of the same script."""
    if not checks.expect(DESKTOP.is_file() and desktop_screens(OUT / "screens" / "desktop"),
                         f"the desktop draws the screens ({DESKTOP}; ./x build debug makes it)"):
        return
    for renderer in ("webgl", "software"):
        page = phone_page(browser)
        status, message = run_script(
            page, f"{server.url}index.html?script=docs/screens/render-1080x1920.txt&"
            f"seed=7&clock=1798000000&fresh&renderer={renderer}", 300)
        if not checks.expect(status == 0, f"{renderer}: the screens' script plays: {status} {message}"):
            continue
        folder = OUT / "screens" / renderer
        folder.mkdir(parents=True, exist_ok=True)
        differences = {}
        for name in SCREENS:
            save_page_file(page, f"/run/{name}.png", folder / f"{name}.png")
            differences[name] = page.call("Runtime.evaluate", {
                "expression": f"({MEAN_DIFFERENCE})('/run/{name}.png', "
                              f"'out/screens/desktop/{name}.png')",
                "awaitPromise": True, "returnByValue": True})["result"].get("value")
        most = SCREEN_DIFFERENCE[renderer]
        close = all(isinstance(d, (int, float)) and d <= most for d in differences.values())
        shown = {name: round(d, 4) if isinstance(d, float) else d for name, d in differences.items()}
        checks.expect(close, f"{renderer}: every screen as the desktop draws it (mean difference "
                      f"at most {most}): {shown}")
        print(f"     pictures: {folder}")
        page.call("Page.close")


def store_values(dump):
    return {key: (entry["type"], entry["value"]) for key, entry in dump.items()}


def check_purchase(checks, page, server):
    status, message = run_script(page, server.url + "index.html?script=tests/web/scripts/purchase.txt",
                                 120)
    if not checks.expect(status == 0, f"the purchase script plays: {status} {message}"):
        return
    before = store_values(json.loads(read_page_file(page, "/run/before.json")))
    bought = store_values(json.loads(read_page_file(page, "/run/store.json")))
    expect_slowmo_bought(checks, before, bought)
    checks.expect(page.wait(lambda: not page.evaluate("window.kelvara.syncPending"), 10),
                  "the purchase's commits reach a completed sync")
    status, message = run_script(
        page, server.url + "index.html?script=tests/web/scripts/dump-store.txt", 120)
    reopened = store_values(json.loads(read_page_file(page, "/run/store.json") or "{}"))
    checks.expect(status == 0 and all(reopened.get(key) == bought[key]
                                      for key in ("SlowBooster", "TotaleCoin", "boosterBuyCounter")),
                  "after a reload the store still holds the purchase")


def store_documents(console):
    """The traced store of each page load, in order: what it opened with, its
    commits' values and the commits its last completed sync held."""
    documents = []
    for message in console:
        text = message.text
        if text.startswith("store: opened "):
            documents.append({"opened": json.loads(text[len("store: opened "):]), "commits": [],
                              "synced": 0})
        elif documents and text.startswith("store: commit "):
            documents[-1]["commits"].append(json.loads(text.split(" ", 3)[3]))
        elif documents and text.startswith("store: synced "):
            documents[-1]["synced"] = max(documents[-1]["synced"], int(text.split()[4]))
    return documents


def reopens_as_synced(before, after):
    """Whether `after` opened with the store as `before` stood after one of its
    commits since its last completed sync; that commit's number, or None."""
    state = dict(before["opened"])
    states = [dict(state)]
    for commit in before["commits"]:
        state.update(commit)
        states.append(dict(state))
    for number in range(before["synced"], len(states)):
        if states[number] == after["opened"]:
            return number
    return None


def commits_of_this_load(page):
    lines = [m.text for m in page.console]
    opened = [at for at, text in enumerate(lines) if text.startswith("store: opened ")]
    start = opened[-1] if opened else len(lines)
    return sum(text.startswith("store: commit ") for text in lines[start:])


def check_reloads(checks, page, server, seed):
    rng = random.Random(seed)
    url = server.url + "index.html?autoplay&trace=store"
    moments = ["early"] * EARLY_RELOADS + ["late"] * LATE_RELOADS
    rng.shuffle(moments)
    page.navigate(url)
    late_in_runs = 0
    for moment in moments:
        if moment == "early":
            page.wait(lambda: False, rng.uniform(0.2, 3.0))
        else:
            target = rng.randint(1, 30)
            late_in_runs += page.wait(lambda: commits_of_this_load(page) >= target, 120)
            page.wait(lambda: False, rng.uniform(0.0, 0.3))
        page.navigate(url)
    checks.expect(late_in_runs == LATE_RELOADS,
                  f"{late_in_runs} of the {LATE_RELOADS} late reloads came amid a run's commits")
    # A load reloaded before its program started never opened the store,
    # and so left it alone; the last one must open it, to be compared.
    opened = len(page.console_lines("store: opened"))
    page.wait(lambda: len(page.console_lines("store: opened")) > opened, 60)
    documents = store_documents(page.console)
    checks.expect(len(documents) >= 2 and len(page.console_lines("store: opened")) > opened,
                  f"{len(documents)} of the {RELOADS + 1} loads opened the store, the last one too")
    unsynced = 0
    for number, (before, after) in enumerate(zip(documents, documents[1:]), 1):
        landed = reopens_as_synced(before, after)
        unsynced += len(before["commits"]) - before["synced"]
        checks.expect(landed is not None,
                      f"reload {number}: the store reopens as it stood after commit {landed} "
                      f"({len(before['commits'])} commits, the last completed sync held "
                      f"{before['synced']})")
    commits = sum(len(document["commits"]) for document in documents)
    print(f"     seed {seed}: {commits} commits in {len(documents)} loads, {unsynced} of them "
          "after the last completed sync of their load")


def check_second_tab(checks, browser, server, first):
    if not checks.expect(load(first, server.url + "index.html", MAIN_MENU, 120),
                         "the first tab plays"):
        return
    second = phone_page(browser)
    told = load(second, server.url + "index.html", "store: held by another tab", 60)
    notice = second.evaluate("document.getElementById('notice').hidden ? '' : "
                             "document.getElementById('notice').textContent")
    checks.expect(told and "already open in another tab" in notice,
                  f"a second tab says the game is open elsewhere: {notice!r}")
    checks.expect(not second.console_lines("winSize"), "and starts no game on the store")
    second.call("Page.close")


def check_store(checks, browser, server, seed):
    page = phone_page(browser)
    check_purchase(checks, page, server)
    check_reloads(checks, page, server, seed)
    check_second_tab(checks, browser, server, page)
    problems = console_problems(page)
    checks.expect(not problems, f"no error on the store pages' console: {[m.text for m in problems]}")
    page.call("Page.close")


def poll(page, condition, timeout, interval=0.02):
    """Asks condition() every interval seconds, taking in events meanwhile."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() >= deadline:
            return False
        page.wait(lambda: False, interval)
    return True


def find_nodes(node, matches):
    found = [node] if matches(node) else []
    for child in node.get("children", []):
        found += find_nodes(child, matches)
    return found


def hud_button_in_css(scene, tag, css_size):
    """Where a booster button of a run's scene dump is, in the page's CSS pixels."""
    run = find_nodes(scene, lambda node: node["type"] == "PlayArea")[0]
    menu = next(child for child in run["children"] if child["type"] == "Menu")
    button = next(child for child in menu["children"] if child["tag"] == tag)
    (x, y), (width, height) = button["position"], scene["size"]
    return css_size[0] * x / width, css_size[1] * (height - y) / height


def character_x(scene):
    return find_nodes(scene, lambda node: node.get("tag") == 1000)[0]["position"][0]


def has_overlay(scene, kind):
    return bool(find_nodes(scene, lambda node: node["type"] == kind))


def check_session(checks, _, server):
    """The session of tests/web/scripts/session.txt, in a browser of its own
    so that its store starts empty, with two fingers of the test on two HUD
    buttons at once; then a reload."""
    with Browser(timeout=60) as browser:
        page = phone_page(browser)
        page.navigate(f"{server.url}index.html?script=tests/web/scripts/session.txt&{SESSION_QUERY}")
        if not checks.expect(poll(page, lambda: read_page_file(page, "/run/1-run.json"), 120),
                             "the session's run starts"):
            return
        css = page.evaluate("[innerWidth, innerHeight]")
        scene = json.loads(read_page_file(page, "/run/1-run.json"))
        magnet, bullet = (hud_button_in_css(scene, tag, css) for tag in (MAGNET, BULLET))
        seen = len(page.console_lines("touch "))
        page.touch("touchStart", [(1, *magnet), (2, *bullet)])
        page.touch("touchEnd", [])

        videos = []
        video = ("document.getElementById('video').hidden ? null : "
                 "document.getElementById('video-title').textContent + ' ' + "
                 "document.getElementById('video-countdown').textContent")

        def ended():
            shown = page.evaluate(video)
            if shown and shown not in videos:
                if not videos:
                    page.screenshot(OUT / "video.png")  # the page's own view over the game
                videos.append(shown)
            return page.evaluate("window.kelvara.scriptEnded") is not None

        poll(page, ended, 600, interval=0.1)
        result = page.evaluate("window.kelvara.scriptEnded") or {"status": None, "message": "no end"}
        if not checks.expect(result["status"] == 0,
                             f"the session plays to its end: {result['status']} {result['message']}"):
            return
        fingers = sorted(line.split()[1:3] for line in page.console_lines("touch ")[seen:]
                         if int(line.split()[2]) >= FIRST_TOUCH_FINGER)
        checks.expect(fingers == [["began", "7"], ["began", "8"], ["ended", "7"], ["ended", "8"]],
                      f"the test's two fingers are two touches: {fingers}")

        def stored(name):
            return store_values(json.loads(read_page_file(page, f"/run/{name}") or "{}"))

        before, after = stored("1-run-store.json"), stored("2-boosters.json")
        started = {key: (before[key][1], after[key][1]) for key in BOOSTER_STOCKS}
        checks.expect(all(after[key][1] == before[key][1] - (key in PRESSED) for key in BOOSTER_STOCKS),
                      f"two fingers on the magnet and bullet buttons start both, no other: {started}")
        left = json.loads(read_page_file(page, "/run/3-left-lane.json"))
        checks.expect(character_x(left) < character_x(scene),
                      f"a touch on the left half changes lane: x {character_x(scene)} to "
                      f"{character_x(left)}")
        continued = json.loads(read_page_file(page, "/run/4-continued.json"))
        checks.expect(bool(videos) and videos[0].startswith("AdMob")
                      and not has_overlay(continued, "WatchVideo"),
                      f"the hit is continued by a video the page draws: {videos}")
        over, bought = stored("5-game-over.json"), stored("6-bought.json")
        expect_slowmo_bought(checks, over, bought)
        checks.expect(page.wait(lambda: not page.evaluate("window.kelvara.syncPending"), 10),
                      "the session's commits reach a completed sync")
        status, message = run_script(
            page, server.url + "index.html?script=tests/web/scripts/dump-store.txt", 120)
        reopened = stored("store.json")
        checks.expect(status == 0 and all(reopened.get(key) == bought[key] for key in bought),
                      "after a reload the store holds every value of the session")
        checks.expect(page.console_lines("canvas renderer: opengles2, 1080x1920"),
                      "asked for WebGL, the page draws through SDL's WebGL renderer")
        problems = console_problems(page)
        checks.expect(not problems, f"no error on the session's console: {[m.text for m in problems]}")


CHECKS = {"boot": check_boot_and_input, "golden": check_golden, "store": check_store,
          "session": check_session, "screens": check_screens}


def main():
    parser = argparse.ArgumentParser(description="The game's page in headless Chromium.")
    parser.add_argument("--only", action="append", choices=sorted(CHECKS))
    parser.add_argument("--seed", type=int, default=None, help="of the reload moments")
    options = parser.parse_args()
    if not (ROOT / "build" / "web" / "index.html").is_file():
        print("web: no page in build/web; build it with ./x web", file=sys.stderr)
        return 2
    seed = options.seed if options.seed is not None else random.randrange(1 << 30)
    OUT.mkdir(parents=True, exist_ok=True)  # served at /out/, so there before the server
    checks = Checks()
    try:
        with Server() as server, Browser(timeout=60) as browser:
            for name in options.only or CHECKS:
                print(f"== web {name}", flush=True)
                check = CHECKS[name]
                if name == "store":
                    check(checks, browser, server, seed)
                else:
                    check(checks, browser, server)
    except DevToolsError as error:
        print(f"web: {error}", file=sys.stderr)
        checks.failed += 1
    print(f"web: {checks.passed} passed, {checks.failed} failed")
    return 0 if checks.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
