#!/usr/bin/env bash
# Installs what the game needs, builds it and its tools (release) and runs it. Extra arguments go
# to the game, e.g. scripts/run.sh --headless --frames 600 --events out/events.jsonl
# (out/ is made here and ignored by git: the place for a run's logs and screenshots).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target quiver quiver_tools
mkdir -p out
exec build/release/app/quiver "$@"
