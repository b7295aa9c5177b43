#!/usr/bin/env bash
# Installs the Debian packages Skivra builds and runs with, when any is missing.
# This is the only place where install steps live; it does nothing when all are present.
#   --fuzz   also clang and its fuzzer runtime, for the fuzz preset (tools/fuzz/run.sh);
#            the ordinary build and CI do not need them.
set -euo pipefail

packages=(
    g++ make cmake ninja-build pkg-config git ca-certificates
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libbox2d-dev nlohmann-json3-dev libssl-dev
    fonts-dejavu-core librsvg2-bin xvfb xauth imagemagick
    libgtest-dev libgmock-dev libbenchmark-dev clang-format python3
)
if [[ "${1:-}" == "--fuzz" ]]; then
    packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if [[ ${#missing[@]} -eq 0 ]]; then
    echo "setup: all packages present"
    exit 0
fi

echo "setup: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "setup: missing packages and no root rights; run as root or install sudo" >&2
    exit 1
fi

# Refresh the package lists when they are empty or older than a day.
lists=/var/lib/apt/lists
if [[ -z $(find "$lists" -maxdepth 1 -name '*_Packages*' -mtime -1 2>/dev/null | head -n 1) ]]; then
    echo "setup: apt-get update"
    "${sudo[@]}" apt-get update -q
fi
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
echo "setup: done"
