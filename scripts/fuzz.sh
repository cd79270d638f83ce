#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and AddressSanitizer in build/fuzz (apart from the gcc
# builds), writes their seed corpus with the game's own code and runs each for a few seconds.
# FUZZ_SECONDS sets how long each runs (5 by default). A crash fails the script and leaves its
# input in build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-5}
build=build/fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUIVER_FUZZ=ON -DQUIVER_BUILD_TESTS=OFF -DQUIVER_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target store_load_fuzzer csv_fuzzer fuzz_seeds

mkdir -p "$build/artifacts"
for target in store_load csv; do
  echo "fuzz: ${target}_fuzzer for ${seconds} s"
  "$build/fuzz/${target}_fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/${target}-" "$build/corpus/$target"
done
