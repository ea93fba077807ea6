#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test, benchmark, fuzz and run the editor.
# Idempotent: when everything is present it only asks dpkg and returns.
set -euo pipefail

packages=(
    g++ cmake ninja-build make pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libsimdjson-dev libpng-dev zlib1g-dev hyperfine
    clang libclang-rt-14-dev
    qt6-base-dev libgl-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    xvfb xauth xdotool x11-utils imagemagick python3 dpkg-dev
    fonts-liberation2 fonts-wine
    lintian desktop-file-utils appstream help2man librsvg2-bin man-db file binutils git
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "install-deps: installing ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
