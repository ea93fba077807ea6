#!/usr/bin/env python3
"""One line per work/limit pair of orrelis_bench's JSON output: the work's median against its limit's,
measured in the same run (<Kind>_<Row>_work / <Kind>_<Row>_limit, Kind Ratio in process, Process as a
whole process), with the spread of each half's repetitions (coefficient of variation) and, for the rows
of the speed table, the target. bench/README.md says what each limit is."""
import json
import sys

# Row: (what the limit is, the work/limit ratio to reach or None, whether the target is the process pair's).
LIMITS = {
    "Load": ("read() into the same kind of buffer + a walk over its words", 3.0),
    "Dump": ("read the data file, write the dump's bytes", None),
    "SaveUniverse": ("DOM parse of the dump | /usr/bin/python3 json.load", 1 / 3),
    "RenderSector": ("read the data file, write the picture's bytes | cat", 4.0),
    "Check": ("cat of the data file", 6.0),
    "CheckTextsStations": ("cat of the data file", 8.0),
    "StartUpDemo": ("hello-world QMainWindow with a menu bar, to its first paint", 1.5),
    "StartUpMaximal": ("hello-world QMainWindow with a menu bar, to its first paint", 1.7),
    "Route": ("orrelis-map info of the same file", 3.0),
    "Graph": ("orrelis-map info of the same file", 3.0),
    "Economy": ("orrelis-map info of the same file", 3.0),
}
UNIT = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}

# Benchmarks with a limit of their own, set where they are defined (the comment at each says why):
# name: (the figure, its limit, unit: "ms" for the median time, else the name of a counter).
ABSOLUTE = {
    "BM_MoveObjectFullGalaxy": ("one move in a full galaxy", 0.050, "ms"),
    "BM_MoveObjectFullGalaxy/history": ("history per move, bytes", 1024, "history_bytes_per_step"),
    "BM_Move1000ObjectsHistory": ("history of 1 000 moves, MB", 2.0, "history_MB"),
    "BM_UndoRedoOneStepFullGalaxy": ("one undo or redo", 0.050, "ms"),
    "BM_RecoveryStateOfMaximalGalaxy": ("recovery state on the window's thread", 20.0, "ms"),
    "BM_SearchWhileTyping": ("one search while typing", 10.0, "ms"),
    "BM_RectangleSelectFullSector": ("selection rectangle and redraw", 2.0, "ms"),
    "BM_GroupDragFullSector": ("drag of a full sector's objects and redraw", 2.0, "ms"),
}


def read(path):
    with open(path) as f:
        report = json.load(f)
    medians, spreads, errors, counters = {}, {}, set(), {}
    for b in report.get("benchmarks", []):
        name = b.get("run_name", b["name"]).split("/")[0]
        if b.get("error_occurred"):
            errors.add(name)
            continue
        scale = UNIT[b.get("time_unit", "ns")]
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                medians[name] = b["real_time"] * scale
            elif b.get("aggregate_name") == "cv":
                spreads[name] = b["real_time"]
        elif name not in medians:
            medians[name] = b["real_time"] * scale
        for key, value in b.items():
            if isinstance(value, (int, float)) and key not in (
                    "real_time", "cpu_time", "iterations", "repetitions", "repetition_index", "threads",
                    "family_index", "per_family_instance_index"):
                counters.setdefault(name, {}).setdefault(key, value)
    return medians, spreads, errors, counters


def absolute_lines(medians, counters):
    lines = []
    for key, (what, limit, unit) in ABSOLUTE.items():
        name = key.split("/")[0]
        if unit == "ms":
            value = medians.get(name)
        else:
            value = counters.get(name, {}).get(unit)
        if value is None:
            continue
        shown = f"{value * 1000:.1f} us" if unit == "ms" and limit < 1 else f"{value:.3g}"
        bound = f"{limit * 1000:.0f} us" if unit == "ms" and limit < 1 else f"{limit:g}"
        if unit == "ms" and limit >= 1:
            shown, bound = shown + " ms", bound + " ms"
        lines.append(f"{name:32} {what}: {shown}, limit {bound}: {'met' if value <= limit else 'NOT met'}")
    return lines


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: summary.py BENCHMARK_OUT.json")
    medians, spreads, errors, counters = read(sys.argv[1])
    rows = sorted({n.split("_")[1] for n in list(medians) + list(errors)
                   if n.startswith(("Ratio_", "Process_")) and n.endswith(("_work", "_limit"))})
    for row in rows:
        limit_text, target = LIMITS.get(row, ("see bench/README.md", None))
        parts = []
        for kind, where in (("Ratio", "in process"), ("Process", "whole process")):
            work, limit = f"{kind}_{row}_work", f"{kind}_{row}_limit"
            if work not in medians and limit not in medians and work not in errors and limit not in errors:
                continue
            if work not in medians or limit not in medians:
                parts.append(f"{where}: not measured ({work if work not in medians else limit} failed)")
                continue
            ratio = medians[work] / medians[limit] if medians[limit] > 0 else float("inf")
            text = (f"{where} {medians[work]:.2f} ms vs {medians[limit]:.2f} ms = {ratio:.2f}x"
                    f" (spread {spreads.get(work, 0) * 100:.0f} % / {spreads.get(limit, 0) * 100:.0f} %)")
            # The targets are set for the whole processes, and for Load in process (it has no process pair).
            if target is not None and (kind == "Process" or row == "Load"):
                text += f", target <= {target:.2g}x: {'met' if ratio <= target else 'NOT met'}"
            parts.append(text)
        print(f"{row:19} " + "; ".join(parts) + f"  [limit: {limit_text}]")
    for line in absolute_lines(medians, counters):
        print(line)
    if "Process_PythonStart" in medians:
        print(f"{'':19} /usr/bin/python3 alone starts in {medians['Process_PythonStart']:.1f} ms "
              f"(inside the SaveUniverse limit)")


if __name__ == "__main__":
    main()
