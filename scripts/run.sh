#!/usr/bin/env bash
# Installs what the game needs, builds it (release) and runs it. Extra arguments go to the game,
# e.g. scripts/run.sh --headless --frames 600 --events events.jsonl
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target quiver
exec build/release/app/quiver "$@"
