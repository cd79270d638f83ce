#!/usr/bin/env bash
# Installs what the tests need, checks that every C++ file matches .clang-format (the run fails
# first thing, naming the files, when one does not), builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test. In CI (CI=true) warnings are errors. The
# benchmarks are then built in release and run briefly: they report and never fail the run. Then
# the web page is built and tested in a headless browser (scripts/test-web.sh). Last, the fuzzers
# run for a few seconds each.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/format.sh --check
bash scripts/check-layers.sh

jobs=$(nproc)
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

cmake --preset asan -DQUIVER_WARNINGS_AS_ERRORS=$werror >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

cmake --preset release -DQUIVER_WARNINGS_AS_ERRORS=$werror >/dev/null
cmake --build --preset release -j "$jobs"
bash scripts/bench.sh --quick || echo "benchmarks did not finish (they never fail the tests)"

# The web page: its build (libraries cached outside the checkout) and the browser test.
bash scripts/test-web.sh

# The fuzzers build with clang in their own folder; a crash they find fails the run.
bash scripts/fuzz.sh
