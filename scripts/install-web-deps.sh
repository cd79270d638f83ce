#!/usr/bin/env bash
# Installs the web tool chain: Debian's emscripten (with its LLVM, binaryen and Node), Debian's
# chromium for the browser test, hb-subset for the page's font, gzip and brotli for the page's
# compressed files, openssl for the load test's HTTPS certificate, npm where it is missing, and
# the test's npm packages (tests/web/package.json, versions fixed by its package-lock.json).
# Safe to run again: apt-get and npm skip what is already there. Fails with one clear line when
# a piece cannot be installed, so the web test never skips silently.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten binaryen llvm lld clang nodejs chromium dpkg-dev xz-utils gzip brotli openssl libharfbuzz-bin)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# nodejs may come from another Debian-compatible source (it provides node and npm itself).
# Debian's own nodejs carries no npm: its npm package does.
if command -v node >/dev/null && command -v npm >/dev/null; then
  missing=("${missing[@]/nodejs/}")
elif ! command -v npm >/dev/null; then
  missing+=(npm)
fi
trimmed=()
for p in "${missing[@]}"; do [ -n "$p" ] && trimmed+=("$p"); done

if [ ${#trimmed[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "install-web-deps: installing ${trimmed[*]}"
  if ! { "${sudo_cmd[@]}" apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
      "${trimmed[@]}"; }; then
    echo "install-web-deps: FAILED to install ${trimmed[*]} with apt-get: the web build and the" \
      "browser test cannot run on this machine" >&2
    exit 1
  fi
fi

for tool in emcc emcmake node npm chromium; do
  if ! command -v "$tool" >/dev/null; then
    echo "install-web-deps: FAILED: '$tool' is not on PATH after the install" >&2
    exit 1
  fi
done

if [ -f tests/web/package.json ]; then
  if ! (cd tests/web && npm ci --no-audit --no-fund --loglevel=error); then
    echo "install-web-deps: FAILED: npm could not install tests/web's packages" >&2
    exit 1
  fi
fi
version=$(NODE_PATH=${NODE_PATH:-/usr/share/nodejs} emcc -dumpversion)
echo "install-web-deps: web tool chain ready (emscripten $version, $(chromium --version 2>/dev/null))"
