#!/bin/sh
# Starts the real editor on the demo data file under a virtual X server (xcb platform), takes a
# screenshot of the screen and checks the colours of a few known cells of the galaxy map.
#   smoke_xvfb.sh <folder of orrelis-editor, the reference files and demo.obj>
set -eu

bin=${1:?usage: smoke_xvfb.sh <bin folder>}
for tool in xvfb-run xwininfo import convert; do
    command -v "$tool" >/dev/null 2>&1 || { echo "smoke: $tool is missing (scripts/install-deps.sh)"; exit 1; }
done
[ -x "$bin/orrelis-editor" ] || { echo "smoke: no $bin/orrelis-editor"; exit 1; }
[ -f "$bin/demo.obj" ] || { echo "smoke: no $bin/demo.obj"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Cache, configuration and data folders of its own: no recovery file or setting of a user's is met on the
# way.
export XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

# One data file at most: more arguments are refused with the usage before any window appears.
if QT_QPA_PLATFORM=offscreen timeout 30 "$bin/orrelis-editor" "$bin/demo.obj" "$bin/demo.obj" 2>"$work/usage.log"; then
    echo "smoke: the editor accepted two data files"; exit 1
fi
grep -q 'orrelis-editor \[[^]]*\] \[[^]]*\]$' "$work/usage.log" || { echo "smoke: no usage"; cat "$work/usage.log"; exit 1; }
# A language the editor has no interface for is refused the same way.
if QT_QPA_PLATFORM=offscreen timeout 30 "$bin/orrelis-editor" --language de "$bin/demo.obj" 2>"$work/usage.log"; then
    echo "smoke: the editor accepted the language de"; exit 1
fi
grep -q 'unknown language' "$work/usage.log" || { echo "smoke: no word on the language"; cat "$work/usage.log"; exit 1; }

cat > "$work/inside.sh" <<'INSIDE'
#!/bin/sh
set -u
bin=$1
work=$2
QT_QPA_PLATFORM=xcb "$bin/orrelis-editor" "$bin/demo.obj" >"$work/editor.log" 2>&1 &
editor=$!
status=1
# Pixels of the map image (741 x 381): a cell's centre is at 36 * column + 38, 36 * row + 38.
# Cell (6, 3) is the start sector (race 1) inside its selection frame, (9, 2) race 2, (13, 6) race 6,
# (0, 0) an empty cell; (23, 5) lies on the first column header box.
expect="262,146=srgb(255,255,192) 362,110=srgb(0,207,255) 506,254=srgb(255,63,63) 38,38=srgb(255,255,255) 23,5=srgb(166,202,240)"
tries=0
while [ $tries -lt 60 ]; do
    tries=$((tries + 1))
    kill -0 $editor 2>/dev/null || { echo "smoke: the editor ended early"; cat "$work/editor.log"; exit 1; }
    # The main window is the editor's only 741 pixels wide top-level window (found by its class, so
    # that the locale of the caption does not matter).
    info=$(xwininfo -root -tree 2>/dev/null | grep '("orrelis-editor" "orrelis-editor")  741x' | head -n 1 || true)
    if [ -n "$info" ]; then
        id=$(echo "$info" | awk '{print $1}')
        geometry=$(xwininfo -id "$id")
        left=$(echo "$geometry" | awk '/Absolute upper-left X/ {print $4}')
        top=$(echo "$geometry" | awk '/Absolute upper-left Y/ {print $4}')
        height=$(echo "$geometry" | awk '/Height:/ {print $2}')
        # The client area below the menu bar is 442 pixels high; the map image starts 35 pixels into it.
        mapLeft=$((left + 1))
        mapTop=$((top + height - 442 + 35))
        import -window root "$work/shot.png" 2>/dev/null
        ok=1
        report=""
        for probe in $expect; do
            point=${probe%%=*}
            want=${probe#*=}
            x=$((mapLeft + ${point%%,*}))
            y=$((mapTop + ${point#*,}))
            got=$(convert "$work/shot.png" -format "%[pixel:p{$x,$y}]" info: 2>/dev/null)
            report="$report\n  ($point) want $want got $got"
            [ "$got" = "$want" ] || ok=0
        done
        if [ $ok -eq 1 ]; then
            status=0
            break
        fi
    fi
    sleep 0.5
done
kill $editor 2>/dev/null
wait $editor 2>/dev/null
if [ $status -ne 0 ]; then
    echo "smoke: the map did not show the expected colours:"
    printf "%b\n" "${report:-  no editor window appeared}"
    cat "$work/editor.log"
else
    echo "smoke: map colours as expected after $tries look(s)"
fi
exit $status
INSIDE
chmod +x "$work/inside.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/inside.sh" "$bin" "$work"
