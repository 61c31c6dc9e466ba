#!/usr/bin/env python3
"""Collects the Google Benchmark JSON files of the bench programs (one per
program, named after it: store_flush.json, physics_step.json, ...) into one
Markdown table: each figure with its baseline from the same run, the ratio
of the two and the goal, if the project has one.

usage: table.py RESULTS_FOLDER
"""

import json
import os
import sys

FRAME_BUDGET_S = 1 / 60
TO_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


class Results:
    def __init__(self, folder):
        self.programs = {}
        self.missing = []
        for name in sorted(os.listdir(folder)):
            if name.endswith(".json"):
                with open(os.path.join(folder, name)) as f:
                    try:
                        self.programs[name[: -len(".json")]] = json.load(f)
                    except json.JSONDecodeError:
                        self.missing.append(name[: -len(".json")])

    def run(self, program, function, aggregate=None):
        """The run of `function` (its name up to the first '/' options), or
        its aggregate of that name (e.g. "min" of the repetitions)."""
        for run in self.programs.get(program, {}).get("benchmarks", []):
            name = run.get("run_name", run["name"])
            parts = name.split("/")
            base = parts[0]
            args = [p for p in parts[1:] if p.lstrip("-").isdigit()]
            wanted, *wanted_args = function.split("/")
            if base != wanted or args != wanted_args:
                continue
            if run.get("error_occurred"):
                return None
            if aggregate is None and run.get("run_type") == "iteration":
                return run
            if aggregate is not None and run.get("aggregate_name") == aggregate:
                return run
        return None

    def seconds(self, program, function, aggregate=None):
        run = self.run(program, function, aggregate)
        if run is None:
            return None
        return run["real_time"] * TO_SECONDS[run["time_unit"]]

    def counter(self, program, function, counter, aggregate=None):
        run = self.run(program, function, aggregate)
        return None if run is None else run.get(counter)

    def context(self):
        for data in self.programs.values():
            return data.get("context", {})
        return {}


def faster(*values):
    known = [v for v in values if v is not None]
    return min(known) if known else None


def duration(seconds):
    if seconds is None:
        return "n/a"
    if seconds < 1e-3:
        return f"{seconds * 1e6:.1f} µs"
    if seconds < 1:
        return f"{seconds * 1e3:.{2 if seconds < 0.01 else 1}f} ms"
    return f"{seconds:.2f} s"


def mebibytes(value):
    return "n/a" if value is None else f"{value:.1f} MiB"


def times(ratio):
    return f"{ratio:.2f}x"


def percent(ratio):
    return f"{ratio * 100:.2f} %"


class Row:
    """One figure against its baseline (`what` says which). `goal` is
    (text, test of ours and the ratio) or None."""

    def __init__(self, figure, ours, what, baseline, show, show_ratio=times, goal=None):
        self.figure = figure
        self.ours = ours
        self.what = what
        self.baseline = baseline
        self.show = show
        self.show_ratio = show_ratio
        self.goal = goal

    def cells(self):
        ratio = None
        if self.ours is not None and self.baseline:
            ratio = self.ours / self.baseline
        goal = "—"
        if self.goal:
            text, test = self.goal
            if ratio is None:
                goal = text
            else:
                goal = f"{text}: {'met' if test(self.ours, ratio) else '**missed**'}"
        return [
            self.figure,
            self.show(self.ours),
            f"{self.show(self.baseline)} {self.what}",
            "n/a" if ratio is None else self.show_ratio(ratio),
            goal,
        ]


def spread(r, program, function, name, scale=1.0, aggregate=None):
    """(median, fastest, slowest) of a figure the program reports as
    name_median / name_fastest / name_slowest counters, times `scale`."""
    values = [r.counter(program, function, f"{name}_{part}", aggregate)
              for part in ("median", "fastest", "slowest")]
    if any(v is None for v in values):
        return None
    return tuple(v * scale for v in values)


def aggregate_spread(r, program, function):
    """(median, fastest, slowest) in seconds of a repeated benchmark."""
    values = [r.seconds(program, function, a) for a in ("median", "min", "max")]
    return None if any(v is None for v in values) else tuple(values)


class Spread:
    """A median shown with its spread: "12.3 ms (11.0–14.2)"."""

    def __init__(self, values, show):
        self.values = values
        self.show = show

    def median(self):
        return None if self.values is None else self.values[0]

    def text(self, _=None):
        if self.values is None:
            return "n/a"
        median, fastest, slowest = self.values
        return f"{self.show(median)} ({self.show(fastest)}–{self.show(slowest)})"


class SpreadRow(Row):
    """A row whose figures are medians with their spread; the goal is judged
    on the median."""

    def __init__(self, figure, ours, what, baseline, show_ratio=times, goal=None):
        super().__init__(figure, ours.median(), what, baseline.median(), lambda v: "n/a",
                         show_ratio, goal)
        self.ours_spread = ours
        self.baseline_spread = baseline

    def cells(self):
        cells = super().cells()
        cells[1] = self.ours_spread.text()
        cells[2] = f"{self.baseline_spread.text()} {self.what}"
        return cells


def fps(value):
    return f"{value:.1f} fps"


def cores(value):
    return f"{value:.2f}"


def rows(r):
    budget = FRAME_BUDGET_S
    run = "BM_AutoplayRunOfTenMinutes"

    def frame(counter):
        fraction = r.counter("run_frames", run, counter)
        return None if fraction is None else fraction * budget

    within = lambda limit: (lambda ours, ratio: ratio < limit)  # noqa: E731
    at_most = lambda limit: (lambda ours, ratio: ratio <= limit)  # noqa: E731
    menu = r.counter("run_memory", "BM_PeakMemoryOfTenMinuteRun", "menu_peak_mib")
    peak = r.counter("run_memory", "BM_PeakMemoryOfTenMinuteRun", "run_peak_mib")
    worst_flush = r.counter("store_flush", "BM_WorstFlushOfManyInARow", "worst_flush_ms", "median")
    worst_read = r.counter("store_flush", "BM_WorstFlushOfManyInARow", "worst_read_ms", "median")
    ms = lambda value: None if value is None else value / 1e3  # noqa: E731
    store = Spread(aggregate_spread(r, "store_flush", "BM_StoreFlushOneInt"), duration)
    direct = Spread(aggregate_spread(r, "store_flush", "BM_DirectSqliteOneInt"), duration)
    xml = Spread(aggregate_spread(r, "store_flush", "BM_XmlRewriteTempAndRename"), duration)
    table = [
        SpreadRow("store flush, one changed int, 60 keys (median of 9 shuffled)", store,
                  "(SQLite used directly, same settings)", direct,
                  goal=("≤ 1.2x", at_most(1.2))),
        SpreadRow("the same flush", store,
                  "(whole store rewritten as XML, temp + rename)", xml),
        Row("worst single flush of 100 000 in a row, checkpoints included (median of 5)",
            ms(worst_flush), "(worst in-memory read in the same loop: the machine's noise)",
            ms(worst_read), duration, goal=("< 1 ms", lambda ours, ratio: ours < 1e-3)),
        SpreadRow("physics game frame: 200 bodies, move + two sub-steps (median of 15)",
                  Spread(aggregate_spread(r, "physics_step", "BM_OurFrame"), duration),
                  "(Chipmunk directly, spatial hash)",
                  Spread(aggregate_spread(r, "physics_step", "BM_DirectFrame"), duration),
                  goal=("≤ 1.3x", at_most(1.3))),
    ]
    render = "BM_RunFrame"
    for size, args, goal_ms in (("768 x 1024", "768/1024", 8), ("1080 x 1920", "1080/1920", 16.7)):
        for moment, seconds in (("upright", "4"), ("turning", "13")):
            function = f"{render}/{args}/{seconds}"
            pixman = Spread(spread(r, "render_frame", function, "pixman_ms", 1e-3), duration)
            sdl = Spread(spread(r, "render_frame", function, "sdl_ms", 1e-3), duration)
            goal = None
            if moment == "turning":
                goal = (f"≤ {goal_ms} ms", lambda ours, ratio, g=goal_ms: ours <= g * 1e-3)
            table.append(SpreadRow(
                f"run frame drawn offscreen, one core, {size}, {moment} (pixman; median of 15)",
                pixman, "(SDL's software renderer)", sdl, goal=goal))
    window = "BM_WindowFrames"
    for size in ("768x1024", "1080x1920"):
        shown = size.replace("x", " x ")
        for way, what in (("software", "pixman"), ("gpu", "SDL GL on llvmpipe")):
            ours = Spread(spread(r, "window_fps", window, f"{way}_{size}_fps"), fps)
            base = Spread(spread(r, "window_fps", window, f"sdl-software_{size}_fps"), fps)
            goal = ("60 fps", lambda o, ratio: o >= 59.5) if way == "software" else None
            table.append(SpreadRow(
                f"window under Xvfb, 2 CPUs, no GPU, {shown}: {what} (median of 3)",
                ours, "(SDL's software renderer)", base, goal=goal))
        for way in ("software", "gpu", "sdl-software"):
            used = Spread(spread(r, "window_fps", window, f"{way}_{size}_cores"), cores)
            table.append(SpreadRow(
                f"CPU cores used, {shown}, {way}", used, "(the two CPUs)",
                Spread((2.0, 2.0, 2.0), cores)))
    start = "BM_WindowStartToMainMenu"
    minimum = Spread((1.7, 1.7, 1.7), duration)
    for warmth in ("cold", "warm"):
        table.append(SpreadRow(
            f"window start-up, cache {warmth}: first splash frame to the menu's (median of 5)",
            Spread(spread(r, "window_fps", start, f"{warmth}_splash_to_menu_ms", 1e-3), duration),
            "(the splash's minimum)", minimum,
            goal=("≤ +50 ms", lambda ours, ratio: ours <= 1.75)))
        table.append(SpreadRow(
            f"window start-up, cache {warmth}: launch to the menu's first frame",
            Spread(spread(r, "window_fps", start, f"{warmth}_ms", 1e-3), duration),
            "(the splash's minimum)", minimum))
    table += [
        Row("run frame, mean (36 000-frame autoplay session with hits, continue offers, game "
            "overs, new runs; a renderer that walks the tree)",
            frame("frame_mean"), "(1/60 s budget)", budget, duration, percent,
            goal=("< 1 %", within(0.01))),
        Row("run frame, 99th percentile",
            frame("frame_p99"), "(budget)", budget, duration, percent),
        Row("run frame, worst",
            frame("frame_worst"), "(budget)", budget, duration, percent,
            goal=("< 10 %", within(0.10))),
        Row("segment-creation frame (stage advance), worst",
            frame("segment_frame_worst"), "(budget)", budget, duration, percent,
            goal=("< 10 %", within(0.10))),
        Row("frame on the other screens of the session (offer, game over, reward popup), mean",
            frame("other_screen_frame_mean"), "(budget)", budget, duration, percent),
        Row("frame on the other screens, worst (putting a screen up, the reward's collect)",
            frame("other_screen_frame_worst"), "(budget)", budget, duration, percent),
        SpreadRow("headless start-up to the first splash frame (fresh process, median of 9)",
                  Spread(aggregate_spread(r, "startup", "BM_StartToSplashFrame"), duration),
                  "(SDL init + splash picture loaded and drawn offscreen by hand)",
                  Spread(aggregate_spread(r, "startup", "BM_SdlStartAndSplashFrameByHand"),
                         duration)),
        SpreadRow("headless start-up to the main menu's first frame, archive unpacked",
                  Spread(aggregate_spread(r, "startup", "BM_StartToMainMenu"), duration),
                  "(bare unpack of the archive with libzip, one thread)",
                  Spread(aggregate_spread(r, "startup", "BM_BareUnpack"), duration)),
        Row("peak memory (max RSS) after a 10-minute run, 36 000 frames",
            peak, "(peak at the main menu before the run)", menu, mebibytes),
    ]
    return table


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    results = Results(argv[1])
    table = [["figure", "ours", "baseline", "ratio", "goal"]] + [row.cells() for row in rows(results)]
    print("| " + " | ".join(table[0]) + " |")
    print("|" + "|".join(["---"] + ["---:"] * 3 + ["---"]) + "|")
    for cells in table[1:]:
        print("| " + " | ".join(cells) + " |")
    context = results.context()
    if context:
        load = ", ".join(f"{value:.1f}" for value in context.get("load_avg", []))
        print(f"\nRelease build, {context.get('date', '?')}, {context.get('num_cpus', '?')} CPUs, "
              f"load average {load or '?'} at the start.")
    if results.missing:
        print(f"\nNo figures from: {', '.join(results.missing)}.")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
