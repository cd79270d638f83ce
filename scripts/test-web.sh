#!/usr/bin/env bash
# Builds the web page and runs the browser tests (tests/web/*.test.mjs): Debian's chromium,
# headless, as phones with touch and as a desktop, against the page served on a loopback port,
# one frame compared with the desktop's headless run. Installs the web tool chain first; a
# machine where it cannot be installed fails here with a line saying so, it never skips. Needs
# the desktop release build (cmake --preset release && cmake --build --preset release), which
# scripts/test.sh makes first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-web-deps.sh
started=$SECONDS
bash scripts/build-web.sh
echo "test-web: web build took $((SECONDS - started)) s"

if [ ! -x build/release/app/quiver ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target quiver
fi

export QUIVER_WEB_RESULTS=${QUIVER_WEB_RESULTS:-$PWD/build/web-test}
rm -rf "$QUIVER_WEB_RESULTS"
mkdir -p "$QUIVER_WEB_RESULTS"
export NODE_PATH="$PWD/tests/web/node_modules"
# One file at a time: each drives its own browser, and two SwiftShader browsers at once would
# only slow each other down.
failed=0
for file in tests/web/server.test.mjs tests/web/browser.test.mjs tests/web/phone.test.mjs tests/web/app.test.mjs; do
  node --test --test-reporter=tap "$file" || failed=1
done
exit $failed
