#!/bin/sh
# Builds the Debian package and its -dbgsym package, lints them, unpacks the package into a scratch root
# and checks the installed copy: the desktop entry, the metainfo, the icons, the manual pages against the
# programs' --help, --help and --version without a display, the tool on the installed demo, and the editor
# started by its desktop entry's Exec line in a real window.
# usage: package_test.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package test: $*"; exit 1; }
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }  # as on a machine without X

(cd "$build" && cpack -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1) || {
    cat "$scratch/cpack.log"; fail "cpack failed"; }
deb=$(ls "$scratch"/package/orrelis-map-editor_*.deb)
ddeb=$(ls "$scratch"/package/orrelis-map-editor-dbgsym_*.ddeb) || fail "no -dbgsym package"
version=$(dpkg-deb -f "$deb" Version)

# No error and no warning. An override belongs in the package's override file, each with a reason on the
# line above it.
lintian --fail-on error,warning --display-info "$deb" "$ddeb" >"$scratch/lintian.log" 2>&1 || {
    cat "$scratch/lintian.log"; fail "lintian reports errors or warnings"; }

dpkg-deb -x "$deb" "$scratch/root"
dpkg-deb -x "$ddeb" "$scratch/debug"
root="$scratch/root"
folder="$root/usr/lib/orrelis-map-editor"
share="$root/usr/share"
for f in orrelis-editor orrelis-map 44001.txt Stations.dat demo.obj Space/00.bmp Space/12.bmp; do
    [ -e "$folder/$f" ] || fail "$f is not installed"
done
for f in "$share"/lintian/overrides/*; do
    [ -e "$f" ] || continue
    awk '!/^#/ && NF && prev !~ /^# *[^ ]/ { bad = 1; print FILENAME ": no reason above: " $0 }
         { prev = $0 } END { exit bad }' "$f" || fail "an override without its reason"
done

# Stripped programs whose debug symbols the -dbgsym package holds under their build ids.
for program in orrelis-editor orrelis-map; do
    file -L "$folder/$program" | grep -q ', stripped' || fail "$program is not stripped"
    id=$(readelf -n "$folder/$program" | sed -n 's/.*Build ID: \(..\)\(.*\)/\1\/\2/p')
    [ -f "$scratch/debug/usr/lib/debug/.build-id/$id.debug" ] || fail "no debug symbols of $program"
done

desktop="$share/applications/orrelis-map-editor.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
desktop-file-validate "$desktop" >"$scratch/desktop.log" 2>&1 || true
[ ! -s "$scratch/desktop.log" ] || { cat "$scratch/desktop.log"; fail "desktop-file-validate complains"; }

metainfo=$(ls "$share"/metainfo/*.metainfo.xml) || fail "no metainfo"
appstreamcli validate --no-net --strict "$metainfo" >"$scratch/appstream.log" 2>&1 || {
    cat "$scratch/appstream.log"; fail "appstreamcli does not accept the metainfo"; }
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
    fail "the metainfo does not launch the desktop entry"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
for shot in $(sed -n 's|.*<image>.*/\([^/]*\)</image>.*|\1|p' "$metainfo"); do
    [ -f "$source/docs/$shot" ] || fail "the screenshot $shot is not in docs/"
done

icons="$share/icons/hicolor"
[ -f "$icons/scalable/apps/orrelis-map-editor.svg" ] || fail "no scalable icon"
for size in 16 32 48 64 128 256; do
    python3 -c 'import struct, sys
data = open(sys.argv[1], "rb").read(24)
sys.exit(data[:8] != b"\x89PNG\r\n\x1a\n" or struct.unpack(">II", data[16:24]) != (int(sys.argv[2]),) * 2)' \
        "$icons/${size}x$size/apps/orrelis-map-editor.png" "$size" || fail "no $size x $size icon"
done

[ "$(zcat "$share/doc/orrelis-map-editor/changelog.gz" | dpkg-parsechangelog -l - -S Version)" = "$version" ] ||
    fail "the changelog's newest version is not $version"

# --help and --version on standard output with exit status 0, without a display; the manual pages say
# what --help says.
for program in orrelis-editor orrelis-map; do
    headless "$root/usr/bin/$program" --help >"$scratch/help" || fail "$program --help fails"
    [ -s "$scratch/help" ] || fail "$program --help prints nothing"
    [ "$(headless "$root/usr/bin/$program" --version | head -n 1)" = "$program $version" ] ||
        fail "$program --version does not print $version"
    python3 "$source/tests/e2e/man_matches_help.py" "$share/man/man1/$program.1.gz" "$root/usr/bin/$program"
done
# Two data files and an option that neither the editor nor the toolkit knows are usage errors: exit
# status 2 with the usage, without a display.
for arguments in "a.obj b.obj" "--bogus" "-bogus a.obj"; do
    if headless "$root/usr/bin/orrelis-editor" $arguments 2>"$scratch/usage"; then
        fail "the editor takes $arguments"
    else
        [ $? -eq 2 ] || fail "the editor's usage error for $arguments is not exit status 2"
    fi
    grep -q "orrelis-editor \[" "$scratch/usage" || fail "no usage after the error for $arguments"
done

"$root/usr/bin/orrelis-map" dump "$folder/demo.obj" >"$scratch/dump.json" ||
    fail "the installed orrelis-map cannot read the installed demo"

# The editor as the desktop starts it: the entry's Exec line, its program found on the PATH and the demo as
# the file; its caption names the file once it has opened it.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
command=$(echo "$exec_line" | sed "s|%f|$folder/demo.obj|")
# Cache, configuration and data folders of its own: no recovery file or setting of a user's is met on the
# way.
export PATH="$root/usr/bin:$PATH" QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= XDG_RUNTIME_DIR="$scratch" \
    XDG_CACHE_HOME="$scratch/cache" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    $1 >"$2/editor.log" 2>&1 &
    editor=$!
    for i in $(seq 1 200); do
        if xdotool search --onlyvisible --name "demo.obj" >/dev/null 2>&1; then
            kill $editor; exit 0
        fi
        kill -0 $editor 2>/dev/null || { echo "package test: the installed editor ended early"; exit 1; }
        sleep 0.1
    done
    kill $editor; echo "package test: the installed editor did not open the demo within 20 s"; exit 1
' sh "$command" "$scratch" || { cat "$scratch/editor.log"; exit 1; }
echo "package test passed: $(basename "$deb") and $(basename "$ddeb")"
