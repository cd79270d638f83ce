#!/usr/bin/env bash
# Installs the Debian 12 packages the game, its tests and benchmarks build against.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git clang lld
  libclang-rt-14-dev
  libsdl2-dev libgles-dev libegl-dev
  libbullet-dev libopenal-dev libvorbis-dev libogg-dev libssl-dev openssl
  libglm-dev nlohmann-json3-dev libfmt-dev
  libstb-dev
  sox
  libgtest-dev libgmock-dev libbenchmark-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
echo "install-deps: installing ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
