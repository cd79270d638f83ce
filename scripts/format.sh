#!/usr/bin/env bash
# Formats every tracked C++ file with the repository's .clang-format (clang-format 14, the
# version the tree is formatted with; other versions format some constructs differently).
#   scripts/format.sh           rewrite the files that differ
#   scripts/format.sh --check   change nothing; list the files that differ and fail if any do
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
case "${1:-}" in
  "") ;;
  --check) check=true ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac

formatter=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null && "$candidate" --version | grep -q "version 14\."; then
    formatter=$candidate
    break
  fi
done
if [ -z "$formatter" ]; then
  echo "format: clang-format 14 is not installed (scripts/install-deps.sh installs it)" >&2
  exit 2
fi

# The tracked files; in a tree without git's records (an exported copy), every such file outside
# the build, output and npm folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.hpp' '*.cc' '*.c')
else
  mapfile -t files < <(find . \( -path ./build -o -path ./out -o -path ./.cache -o -name node_modules \) -prune \
    -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' -o -name '*.c' \) -print |
    sed 's|^\./||' | sort)
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "format: found no C++ files to check in $PWD" >&2
  exit 1
fi
if ! $check; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" "$formatter" -i
  exit 0
fi

# --dry-run reports each difference as "file:line:col: error: code should be clang-formatted".
mapfile -t differing < <(printf '%s\0' "${files[@]}" |
  xargs -0 -n 50 -P "$(nproc)" "$formatter" --dry-run 2>&1 |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: \(warning\|error\): code should be clang-formatted.*/\1/p' | sort -u)
if [ ${#differing[@]} -gt 0 ]; then
  echo "format: ${#differing[@]} file(s) differ from .clang-format:" >&2
  printf '  %s\n' "${differing[@]}" >&2
  echo "format: run scripts/format.sh to fix them (or clang-format-14 -i on each), then commit" >&2
  exit 1
fi
echo "format: all ${#files[@]} C++ files match .clang-format"
