#!/usr/bin/env bash
# The page's size table: each file of the built page (build-web.sh's output folder) as it is
# stored, and as a server sends it gzipped and brotli-compressed (the .gz and .br beside it, or
# the file itself where it has none), with the totals, as a Markdown table. With --into FILE the
# table replaces the one between FILE's "<!-- size table -->" and "<!-- end of size table -->"
# lines instead, so the docs show the last build's figures.
#
#   scripts/web/size-table.sh build/web                    # prints the table
#   scripts/web/size-table.sh build/web --into docs/web.md
set -euo pipefail
folder=${1:?usage: size-table.sh FOLDER [--into FILE]}
if [ ! -f "$folder/index.html" ]; then
  echo "size-table: $folder/index.html is missing: not a built page" >&2
  exit 1
fi

table() {
  local total=0 gztotal=0 brtotal=0 file name bytes gz br
  echo "| file | bytes | gzip | brotli |"
  echo "|---|---:|---:|---:|"
  for file in "$folder"/*; do
    case $file in *.gz | *.br | */sizes.md) continue ;; esac
    name=${file##*/}
    bytes=$(stat -c %s "$file")
    # A file without a compressed copy (the icons, compressed already) is sent as it is.
    gz=$(stat -c %s "$file.gz" 2>/dev/null || echo "$bytes")
    br=$(stat -c %s "$file.br" 2>/dev/null || echo "$bytes")
    total=$((total + bytes))
    gztotal=$((gztotal + gz))
    brtotal=$((brtotal + br))
    printf '| %s | %s | %s | %s |\n' "$name" "$(group "$bytes")" "$(group "$gz")" "$(group "$br")"
  done
  printf '| total | %s | %s | %s |\n' "$(group "$total")" "$(group "$gztotal")" "$(group "$brtotal")"
}

# 1234567 -> "1 234 567", as the docs write numbers.
group() { sed -e ':a' -e 's/\([0-9]\)\([0-9]\{3\}\)\($\| \)/\1 \2\3/' -e 'ta' <<<"$1"; }

if [ "${2:-}" != "--into" ]; then
  table
  exit 0
fi
into=${3:?--into needs a file}
start='<!-- size table -->'
end='<!-- end of size table -->'
if ! grep -qxF "$start" "$into" || ! grep -qxF "$end" "$into"; then
  echo "size-table: $into has no '$start' ... '$end' lines to put the table between" >&2
  exit 1
fi
table >"$into.table"
awk -v start="$start" -v end="$end" -v tablefile="$into.table" '
  $0 == start { print; while ((getline line < tablefile) > 0) print line; skipping = 1; next }
  $0 == end { skipping = 0 }
  !skipping { print }
' "$into" >"$into.new"
rm "$into.table"
if cmp -s "$into" "$into.new"; then
  rm "$into.new"
else
  mv "$into.new" "$into"
  echo "size-table: $into's size table now shows this build"
fi
