#!/usr/bin/env python3
"""One line per row of the speed table from orrelis_bench's JSON output: the command's work against its
limit, measured in the same run, in process (Ratio_<Row>_work / Ratio_<Row>_limit) and, where the
binary has them, as whole processes (Process_<Row>_work / Process_<Row>_limit), which is what the
targets are set for. A row missing from the run is reported as such."""
import json
import sys

# Row; what the limit is in process and as a process; the work/limit ratio to reach and where it applies.
ROWS = [
    ("Load", "read() + word walk", None, 3.0, "Ratio"),
    ("Dump", "cat's read+write", "cat", 15.0, "Process"),
    ("SaveUniverse", "DOM parse of the dump", "python3 json.load", 1 / 3, "Process"),
    ("RenderSector", "cat's read+write", "cat", 8.0, "Process"),
]


def times(path):
    with open(path) as f:
        report = json.load(f)
    found = {}
    for b in report.get("benchmarks", []):
        if b.get("error_occurred"):
            continue
        # A run with repetitions reports its median; a plain run reports its iterations' mean.
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name = b.get("run_name", b["name"]).split("/")[0]
        if b.get("run_type") == "aggregate" or name not in found:
            found[name] = b["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
    return found


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: summary.py BENCHMARK_OUT.json")
    found = times(sys.argv[1])
    for row, limit_in_process, limit_process, target, judged in ROWS:
        parts = []
        for kind, limit_name in (("Ratio", limit_in_process), ("Process", limit_process)):
            if limit_name is None:
                continue
            work, limit = found.get(f"{kind}_{row}_work"), found.get(f"{kind}_{row}_limit")
            where = "in process" if kind == "Ratio" else "whole process"
            if work is None or limit is None:
                parts.append(f"{where}: not measured ({kind}_{row}_work or _limit missing from this run)")
                continue
            ratio = work / limit if limit > 0 else float("inf")
            text = f"{where} {work:.2f} ms vs {limit:.2f} ms ({limit_name}) = {ratio:.2f}x"
            if kind == judged:
                text += f", target <= {target:.2g}x: {'met' if ratio <= target else 'NOT met'}"
            parts.append(text)
        print(f"{row:13} " + "; ".join(parts))

if __name__ == "__main__":
    main()
