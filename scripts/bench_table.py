#!/usr/bin/env python3
"""Prints the benchmark table of scripts/bench.sh from its raw results.

    bench_table.py DIR SIDE...   (SIDE: before, after)

Times are the median over the rounds and repetitions of each benchmark's
mean wall time (the repetitions' aggregates are passed over); ratios of one
side are taken within the same run. Each figure of the bar is
checked and marked "holds" or "FAILS".
"""
import json
import pathlib
import re
import statistics
import sys


def load_times(folder, side):
    """{benchmark name: median milliseconds} of one side."""
    samples = {}
    for path in sorted(folder.glob(f"{side}.*.json")):
        text = path.read_text()
        if not text.strip():
            continue
        for bench in json.loads(text)["benchmarks"]:
            if bench.get("error_occurred") or bench.get("run_type") == "aggregate":
                continue
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[bench["time_unit"]]
            samples.setdefault(bench["name"], []).append(bench["real_time"] * scale)
    return {name: statistics.median(values) for name, values in samples.items()}


def load_memory(folder, side):
    """{runs: peak resident MB} of one side."""
    peaks = {}
    for path in folder.glob(f"{side}.memory.*.txt"):
        runs = int(path.name.split(".")[2])
        found = re.search(r"Maximum resident set size \(kbytes\): (\d+)", path.read_text())
        if found:
            peaks[runs] = int(found.group(1)) / 1024.0
    return peaks


def cell(value, unit=""):
    return "-" if value is None else f"{value:.1f}{unit}" if value >= 10 else f"{value:.2f}{unit}"


def ratio(a, b):
    return None if a is None or b is None or b == 0 else a / b


def main():
    folder = pathlib.Path(sys.argv[1])
    sides = sys.argv[2:]
    times = {side: load_times(folder, side) for side in sides}
    memory = {side: load_memory(folder, side) for side in sides}
    before = "before" in sides
    checks = []

    def get(side, name):
        return times.get(side, {}).get(name)

    def series(title, key_title, names, step_title, step_of):
        """One table: a row per benchmark, its time on each side, the speed-up
        and the step ratio of the after side (to the row step_of names)."""
        head = f"| {key_title} |" + (" before (ms) |" if before else "") + " after (ms) |"
        head += (" speed-up |" if before else "") + f" {step_title} (after) |"
        print(f"\n{title}\n")
        print(head)
        print("|" + "---|" * (head.count("|") - 1))
        for key, name in names:
            after = get("after", name)
            row = f"| {key} |"
            if before:
                row += f" {cell(get('before', name))} |"
            row += f" {cell(after)} |"
            if before:
                row += f" {cell(ratio(get('before', name), after), ' x')} |"
            other = step_of(key)
            row += f" {cell(ratio(after, get('after', other)) if other else None, ' x')} |"
            print(row)

    areas = [100, 200, 400, 800, 1600]
    for kind, title in (("FixedArc", "fixed 3 m arc"), ("GrowingArc", "arc growing with the deck")):
        names = [(a, f"Estimation{kind}/{a}") for a in areas]
        series(f"Menu 4, reference deck, {title}", "m²", names, "per doubling",
               lambda a, kind=kind: f"Estimation{kind}/{a // 2}" if a > 100 else None)
        for a in areas[1:]:
            checks.append((f"menu 4 {title}: {a // 2} -> {a} m² at most 2.05 x",
                           ratio(get("after", f"Estimation{kind}/{a}"), get("after", f"Estimation{kind}/{a // 2}")),
                           lambda r: r <= 2.05))
    if before:
        checks.append(("menu 4 800 m², growing arc: at least 4 x faster",
                       ratio(get("before", "EstimationGrowingArc/800"), get("after", "EstimationGrowingArc/800")),
                       lambda r: r >= 4.0))

    chords = [0, 157, 314, 628, 1257]
    series("Menu 4, 20 m x 10 m deck by arc chords", "chords",
           [(c, f"EstimationArcChords/{c}") for c in chords], "to no arc",
           lambda c: "EstimationArcChords/0" if c else None)
    checks.append(("menu 4, 1257 chords: at most 3 x the deck without an arc",
                   ratio(get("after", "EstimationArcChords/1257"), get("after", "EstimationArcChords/0")),
                   lambda r: r <= 3.0))

    runs = {1: None, 10: 1, 50: 10}
    series("Menu 5 by estimation runs in the plan", "runs", [(n, f"Recalculation/{n}") for n in runs],
           "to the row before", lambda n: f"Recalculation/{runs[n]}" if runs[n] else None)
    checks.append(("menu 5: 50 runs at most 5.5 x 10 runs",
                   ratio(get("after", "Recalculation/50"), get("after", "Recalculation/10")), lambda r: r <= 5.5))
    if before:
        checks.append(("menu 5, 10 runs: at least 3 x faster",
                       ratio(get("before", "Recalculation/10"), get("after", "Recalculation/10")),
                       lambda r: r >= 3.0))

    series("Take-off alone, reference deck with its 3 m arc", "m²",
           [(a, f"Takeoff/{a}") for a in (3200, 6400)], "per doubling",
           lambda a: "Takeoff/3200" if a == 6400 else None)
    checks.append(("take-off 3200 -> 6400 m² at most 2.1 x",
                   ratio(get("after", "Takeoff/6400"), get("after", "Takeoff/3200")), lambda r: r <= 2.1))

    series("Saving the plan of the 800 m² deck (growing arc) as JSON", "m²", [(800, "SavePlan/800")],
           "-", lambda a: None)
    if before:
        checks.append(("saving the 800 m² plan: at least 4 x faster",
                       ratio(get("before", "SavePlan/800"), get("after", "SavePlan/800")), lambda r: r >= 4.0))

    print("\nPeak memory of planhost (maximum resident size)\n")
    print("| runs |" + (" before (MB) |" if before else "") + " after (MB) | bar |")
    print("|---|" + ("---|" if before else "") + "---|---|")
    for n, bar in ((10, 20.0), (50, 60.0)):
        row = f"| {n} |" + (f" {cell(memory['before'].get(n))} |" if before else "")
        print(row + f" {cell(memory['after'].get(n))} | {bar:.0f} |")
        checks.append((f"peak memory after {n} runs at most {bar:.0f} MB", memory["after"].get(n),
                       lambda m, bar=bar: m <= bar))

    print("\nThe bar\n")
    for text, value, holds in checks:
        verdict = "-" if value is None else "holds" if holds(value) else "FAILS"
        print(f"- {text}: {cell(value)} — {verdict}")


if __name__ == "__main__":
    main()
