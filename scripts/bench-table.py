#!/usr/bin/env python3
"""Prints the README's performance table from the JSON results of the bench/ programs.

Usage: bench-table.py RESULTS_FOLDER   (one <Program>.json per benchmark program)

Each row of ROWS names the program and benchmark it reads, how its figure is read and printed,
and the budget it is held to. A row whose results are missing prints "not measured". To add a
measure, add a row.
"""
import json
import os
import sys


def load(folder):
    runs = {}
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(folder, name)) as f:
            data = json.load(f)
        program = name[: -len(".json")]
        for bench in data.get("benchmarks", []):
            if bench.get("run_type", "iteration") == "aggregate":
                continue
            runs[(program, bench["name"])] = bench
    return runs


_SCALE = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def time_ns(bench):
    """The benchmark's real time per iteration in nanoseconds."""
    return bench["real_time"] * _SCALE[bench.get("time_unit", "ns")]


def counter(name):
    return lambda bench: bench[name]


def run_time(bench):
    return time_ns(bench)


def fmt_time(ns):
    if ns < 1e3:
        return f"{ns:.0f} ns"
    if ns < 1e6:
        return f"{ns / 1e3:.1f} µs"
    return f"{ns / 1e6:.2f} ms"


class Row:
    """One measure: `read(runs)` gives (figure text, value) or None when not measured;
    `ok(value)` tells whether the budget holds (None: a figure without a budget)."""

    def __init__(self, measure, budget, read, ok):
        self.measure = measure
        self.budget = budget
        self.read = read
        self.ok = ok


def single(program, name, value, show):
    def read(runs):
        bench = runs.get((program, name))
        if bench is None:
            return None
        v = value(bench)
        return show(v), v

    return read


def at_most(limit):
    return lambda v: v <= limit


def at_least(limit):
    return lambda v: v >= limit


def ratio(program, name, base_name):
    """The time of `name` over the time of `base_name`, both shown."""

    def read(runs):
        a = runs.get((program, name))
        b = runs.get((program, base_name))
        if a is None or b is None:
            return None
        r = time_ns(a) / time_ns(b)
        return f"{fmt_time(time_ns(a))} against {fmt_time(time_ns(b))} ({r:.2f}×)", r

    return read


def allocations():
    def read(runs):
        bench = runs.get(("FrameBench", "BM_SteadyFrameAllocations"))
        if bench is None:
            return None
        per = bench["allocs_per_frame"]
        frames = bench["iterations"]
        # Rare allocations would round to 0.00: say how many in how many frames instead.
        if 0 < per < 0.01:
            made = round(per * frames)
            hit = round(bench["allocating_pct"] * frames / 100)
            return f"{made} in {frames} frames ({hit} of them allocate)", per
        return f"{per:.2f} on average; {bench['allocating_pct']:.1f} % of frames allocate", per

    return read


def render_text(bench):
    """Wall time, the drawing thread's CPU time, and what one frame sends to GL."""
    cpu = bench["cpu_time"] * _SCALE[bench.get("time_unit", "ns")]
    return (f"{fmt_time(time_ns(bench))} ({fmt_time(cpu)} CPU on the drawing thread); "
            f"{bench['draw_calls']:.0f} draw calls, {bench['triangles'] / 1e3:.1f} k triangles")


def frame_row(label, name):
    """Median and p99 of a frame sample; the budget holds the p99."""

    def read(runs):
        bench = runs.get(("FrameBench", name))
        if bench is None:
            return None
        p99 = bench["p99_us"]
        return f"median {bench['median_us']:.1f} µs, p99 {p99:.1f} µs", p99

    return Row(label, "p99 ≤ 50 µs", read, at_most(50.0))


ROWS = [
    Row("event broadcast to four handlers (`EventBench`)", "no allocation",
        single("EventBench", "BM_BroadcastToFourHandlers", lambda b: b,
               lambda b: f"{fmt_time(time_ns(b))}, {b['allocs_per_broadcast']:g} allocations"),
        lambda b: b["allocs_per_broadcast"] == 0),
    Row("periodic save, balance changed, against a plain write and rename of the same file (`SaveBench`)",
        "≤ 1.5×", ratio("SaveBench", "BM_PeriodicSave", "BM_PlainWriteAndRenameChanged"),
        at_most(1.5)),
    Row("periodic save, nothing changed: a stat per file (`SaveBench`)", "—",
        single("SaveBench", "BM_PeriodicSaveUnchanged", run_time, fmt_time), None),
]
for level in (1, 10, 20):
    ROWS.append(frame_row(f"logic frame, bot playing, whole level {level} (`FrameBench`)",
                          f"BM_LevelFrames/{level}"))
    ROWS.append(frame_row(f"logic frame in the fast first second, level {level} (`FrameBench`)",
                          f"BM_FirstSecond/{level}"))
ROWS += [
    Row("heap allocations per steady frame, bot playing (`FrameBench`)", "0",
        allocations(), at_most(0.0)),
    Row("headless autoplay, 20 levels of seed 1 (`AutoplayBench`)", "≥ 1500× real time",
        single("AutoplayBench", "BM_Autoplay20Levels/min_time:2.000/real_time",
               counter("speedup"), lambda v: f"{v:.0f}× real time"), at_least(1500.0)),
    Row("drawing a frame of play at 540×960 offscreen, level 10 ten seconds in, belt and rows full, "
        "no panel; Mesa llvmpipe (`RenderBench`)", "≤ 8 ms",
        single("RenderBench", "BM_DrawPlayFrame/real_time", lambda b: b, render_text), lambda b: time_ns(b) <= 8e6),
    Row("our own start-up work to the first drawn frame on a fresh GL context (`StartupBench`)", "≤ 50 ms",
        single("StartupBench", "BM_StartToFirstFrame/real_time", run_time, fmt_time), at_most(50e6)),
    Row("making every sound of the game, once the first frame is on screen (`AudioBench`)", "—",
        single("AudioBench", "BM_SynthesiseSoundSet", run_time, fmt_time), None),
    Row("mixing a busy moment, music and 12 effects (`AudioBench`)", "≤ 2 % of a core",
        single("AudioBench", "BM_MixBusyFrame/12", counter("core_pct"),
               lambda v: f"{v:.2f} % of a core"), at_most(2.0)),
]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    runs = load(sys.argv[1]) if os.path.isdir(sys.argv[1]) else {}
    print("| measure | figure | budget | verdict |")
    print("| --- | --- | --- | --- |")
    for row in ROWS:
        got = row.read(runs)
        if got is None:
            print(f"| {row.measure} | not measured | {row.budget} | — |")
            continue
        text, value = got
        verdict = "—" if row.ok is None else ("holds" if row.ok(value) else "misses")
        print(f"| {row.measure} | {text} | {row.budget} | {verdict} |")


if __name__ == "__main__":
    main()
