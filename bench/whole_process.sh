#!/usr/bin/env bash
# Whole-process figures of orrelis-map on the maximal galaxy, each beside its limit in the same run:
# dump and render-sector (of a sector with every object in view) against cat of the data file, save
# --universe against json.load of the same dump by Debian's own interpreter (/usr/bin/python3, never a
# version manager's wrapper on PATH), whose bare start-up is measured beside it; medians of hyperfine
# runs, and peak memory (median of /usr/bin/time -v runs).
# usage: bench/whole_process.sh ORRELIS_MAP MAXIMAL_DATA_FILE_TOOL [RUNS]
set -euo pipefail
tool=$1 make_maximal=$2 runs=${3:-10}
dir=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d) # a memory file system: fsync costs nothing
trap 'rm -rf "$dir"' EXIT
"$make_maximal" "$dir/max.obj"
"$make_maximal" "$dir/in-view.obj" --sector-in-view 10,5
"$tool" new "$dir/empty.obj" >/dev/null
"$tool" dump "$dir/max.obj" >"$dir/max.json"
echo "data file $(stat -c %s "$dir/max.obj") bytes, dump $(stat -c %s "$dir/max.json") bytes"

hyperfine -N --warmup 3 --runs "$runs" --export-json "$dir/times.json" \
    -n cat "cat $dir/max.obj" \
    -n dump "$tool dump $dir/max.obj" \
    -n save-universe "$tool save $dir/empty.obj $dir/out.obj --universe $dir/max.json" \
    -n json.load "/usr/bin/python3 -c \"import json; json.load(open('$dir/max.json'))\"" \
    -n python-start "/usr/bin/python3 -c pass" \
    -n render-sector "$tool render-sector $dir/in-view.obj 10 5 $dir/out.png" >/dev/null

peak() { # median peak resident size in KB of three runs
    for _ in 1 2 3; do /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; done | sort -n | sed -n 2p
}
json_kb=$(( $(stat -c %s "$dir/max.json") / 1024 ))
/usr/bin/python3 - "$dir/times.json" "$json_kb" "$(peak "$tool" save "$dir/empty.obj" "$dir/out.obj" --universe "$dir/max.json")" \
    "$(peak /usr/bin/python3 -c "import json; json.load(open('$dir/max.json'))")" "$(peak "$tool" dump "$dir/max.obj")" \
    "$(stat -c %s "$dir/out.png")" <<'PY'
import json, sys
times = {r["command"]: r["median"] for r in json.load(open(sys.argv[1]))["results"]}
json_kb, save_kb, py_kb, dump_kb, png = (int(a) for a in sys.argv[2:])
for name, t in times.items():
    print(f"{name:14} median {t * 1000:8.1f} ms")
print(f"dump:            {times['dump'] / times['cat']:6.1f} x cat (target <= 15), peak {dump_kb / 1024:.0f} MB")
print(f"save --universe: {times['json.load'] / times['save-universe']:6.2f} x faster than json.load (target >= 3; "
      f"the interpreter alone starts in {times['python-start'] * 1000:.0f} ms), "
      f"peak {save_kb / 1024:.0f} MB = {save_kb / json_kb:.2f} x the JSON (target <= 2.5; json.load {py_kb / 1024:.0f} MB)")
print(f"render-sector:   {times['render-sector'] / times['cat']:6.1f} x cat (target <= 4), "
      f"PNG {png} bytes = 1/{1100 * 1100 * 3 / png:.0f} of raw (target <= 1/10)")
PY
