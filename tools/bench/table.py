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
            wanted, _, wanted_arg = function.partition("/")
            if base != wanted or args != ([wanted_arg] if wanted_arg else []):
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
    worst_flush = r.counter("store_flush", "BM_WorstFlushOfManyInARow", "worst_flush_ms")
    worst_read = r.counter("store_flush", "BM_WorstFlushOfManyInARow", "worst_read_ms")
    ms = lambda value: None if value is None else value / 1e3  # noqa: E731
    return [
        Row("store flush, one changed int, 60 keys",
            r.seconds("store_flush", "BM_StoreFlushOneInt"),
            "(whole store rewritten as XML, faster of in place / temp + rename)",
            faster(r.seconds("store_flush", "BM_XmlRewriteInPlace"),
                   r.seconds("store_flush", "BM_XmlRewriteTempAndRename")),
            duration),
        Row("worst single flush of 100 000 in a row, checkpoints included",
            ms(worst_flush), "(worst in-memory read in the same loop: the machine's noise)",
            ms(worst_read), duration, goal=("< 1 ms", lambda ours, ratio: ours < 1e-3)),
        Row("physics game frame: 200 bodies, move + two sub-steps (fastest of 15)",
            r.seconds("physics_step", "BM_OurFrame", "min"),
            "(Chipmunk directly, faster of tree / hash)",
            faster(r.seconds("physics_step", "BM_DirectFrame", "min"),
                   r.seconds("physics_step", "BM_DirectFrameTree", "min")),
            duration, goal=("≤ 1.3x", at_most(1.3))),
        Row("renderer: 300 sprites + 20 labels offscreen, 768 x 1024 (fastest of 7)",
            r.seconds("render_frame", "BM_OurRenderer/100", "min"), "(direct SDL_RenderGeometry)",
            r.seconds("render_frame", "BM_DirectGeometry/100", "min"),
            duration, goal=("≤ 1.3x", at_most(1.3))),
        Row("renderer: the same scene shrunk to 10 %",
            r.seconds("render_frame", "BM_OurRenderer/10", "min"), "(direct SDL_RenderGeometry)",
            r.seconds("render_frame", "BM_DirectGeometry/10", "min"),
            duration, goal=("≤ 1.3x", at_most(1.3))),
        Row("run frame, mean (36 000-frame autoplay run, null renderer)",
            frame("frame_mean"), "(1/60 s budget)", budget, duration, percent,
            goal=("< 1 %", within(0.01))),
        Row("run frame, 99th percentile",
            frame("frame_p99"), "(budget)", budget, duration, percent),
        Row("run frame, worst",
            frame("frame_worst"), "(budget)", budget, duration, percent,
            goal=("< 10 %", within(0.10))),
        Row("segment-creation frame (stage advance), mean",
            frame("segment_frame_mean"), "(budget)", budget, duration, percent),
        Row("segment-creation frame, worst",
            frame("segment_frame_worst"), "(budget)", budget, duration, percent,
            goal=("< 10 %", within(0.10))),
        Row("start-up to the first splash frame (fresh process, fastest of 9)",
            r.seconds("startup", "BM_StartToSplashFrame", "min"),
            "(SDL init + splash picture loaded and drawn offscreen by hand)",
            r.seconds("startup", "BM_SdlStartAndSplashFrameByHand", "min"),
            duration),
        Row("start-up to the main menu's first frame, archive unpacked (fastest of 9)",
            r.seconds("startup", "BM_StartToMainMenu", "min"),
            "(bare unpack of the archive with libzip)",
            r.seconds("startup", "BM_BareUnpack", "min"),
            duration),
        Row("peak memory (max RSS) after a 10-minute run, 36 000 frames",
            peak, "(peak at the main menu before the run)", menu, mebibytes),
    ]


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
