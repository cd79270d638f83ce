#!/usr/bin/env bash
# Installs the Debian 12 packages the game, its tests and benchmarks build against, valgrind for
# the instruction counts in docs/performance.md, and the decimal-comma locale the save store's
# locale test runs under.
# Safe to run again: what is already there is left alone.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git clang lld clang-format
  libclang-rt-14-dev
  libsdl2-dev libgles-dev libegl-dev
  libbullet-dev libopenal-dev libssl-dev openssl
  libglm-dev nlohmann-json3-dev libfmt-dev
  libstb-dev
  sox libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  locales
  valgrind
)
# A locale that writes 1.5 as "1,5", so the tests can show saved numbers do not depend on it.
test_locale="de_DE.UTF-8"

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
else
  echo "install-deps: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# locale -a spells it de_DE.utf8.
if locale -a 2>/dev/null | grep -qix "${test_locale%%.*}.utf8"; then
  echo "install-deps: locale $test_locale present"
else
  echo "install-deps: generating locale $test_locale"
  if grep -q "^# *$test_locale UTF-8" /etc/locale.gen; then
    "${sudo_cmd[@]}" sed -i "s/^# *\($test_locale UTF-8\)/\1/" /etc/locale.gen
  elif ! grep -q "^$test_locale UTF-8" /etc/locale.gen; then
    echo "$test_locale UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${sudo_cmd[@]}" locale-gen
fi
