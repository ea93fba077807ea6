#!/bin/sh
# Builds the Debian package, unpacks it into a scratch root and checks the installed copy: the tool reads
# the installed demo, and the editor started through its link in usr/bin opens it in a real window.
# usage: package_test.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$build" && cpack -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1) || {
    cat "$scratch/cpack.log"; echo "package test: cpack failed"; exit 1; }
deb=$(ls "$scratch"/package/orrelis-map-editor_*.deb)
dpkg-deb -x "$deb" "$scratch/root"
folder="$scratch/root/usr/lib/orrelis-map-editor"
for f in orrelis-editor orrelis-map 44001.txt Stations.dat demo.obj Space/00.bmp Space/12.bmp; do
    [ -e "$folder/$f" ] || { echo "package test: $f is not installed"; exit 1; }
done
[ -f "$scratch/root/usr/share/applications/orrelis-map-editor.desktop" ] || {
    echo "package test: no desktop entry"; exit 1; }

"$scratch/root/usr/bin/orrelis-map" dump "$folder/demo.obj" >"$scratch/dump.json" || {
    echo "package test: the installed orrelis-map cannot read the installed demo"; exit 1; }

# The editor through its link, on the demo beside it; its caption names the file once it has opened it.
export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= XDG_RUNTIME_DIR="$scratch"
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    "$1/usr/bin/orrelis-editor" "$2/demo.obj" >"$3/editor.log" 2>&1 &
    editor=$!
    for i in $(seq 1 200); do
        if xdotool search --onlyvisible --name "demo.obj" >/dev/null 2>&1; then
            kill $editor; exit 0
        fi
        kill -0 $editor 2>/dev/null || { echo "package test: the installed editor ended early"; exit 1; }
        sleep 0.1
    done
    kill $editor; echo "package test: the installed editor did not open the demo within 20 s"; exit 1
' sh "$scratch/root" "$folder" "$scratch" || { cat "$scratch/editor.log"; exit 1; }
echo "package test passed: $(basename "$deb")"
