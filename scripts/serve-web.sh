#!/usr/bin/env bash
# Serves build/web/ (made by scripts/build-web.sh) so a phone on the same network can play it:
# open the printed address in the phone's browser. Stop with Ctrl-C. Each file goes out
# compressed (brotli or gzip, the .br and .gz files beside it, whichever the browser takes) with
# its own type: scripts/web/static-server.mjs.
#
#   scripts/serve-web.sh [PORT]      # default 8080
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
if [ ! -f build/web/index.html ]; then
  echo "serve-web: build/web/index.html is missing; run scripts/build-web.sh first" >&2
  exit 1
fi
echo "serve-web: on this machine: http://127.0.0.1:$port/"
for address in $(hostname -I 2>/dev/null); do
  case $address in *:*) ;; *) echo "serve-web: on the same network: http://$address:$port/" ;; esac
done
if ! command -v node >/dev/null; then
  echo "serve-web: 'node' is missing; run scripts/install-web-deps.sh first" >&2
  exit 1
fi
exec node scripts/web/static-server.mjs build/web "$port" 0.0.0.0
