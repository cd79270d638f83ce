#!/usr/bin/env bash
# Checks the order of platform's modules in their includes: a file of platform/<module>/
# includes only its own module's headers and those of the modules below it that it may use, the
# order docs/conventions.md gives and platform/CMakeLists.txt links; the root (platform/*.cpp,
# the composition of every module's components) may include any. So no include runs up or
# sideways and no cycle can form, even through a header the link never sees. Each include
# against the order is printed with its file and line, and the check fails if there is one.
#   scripts/check-layers.sh
set -euo pipefail
cd "$(dirname "$0")/.."

# What each module may include besides itself (the modules below it, all the way down).
declare -A may_use=(
  [input]=""
  [core]="input"
  [device]="core input"
  [resources]="device core input"
  [physics]="resources device core input"
  [animation]="resources device core input"
  [audio]="resources device core input"
  [ui]="resources device core input"
  [render]="ui resources device core input"
)

status=0
while IFS= read -r file; do
  module=${file#platform/}
  module=${module%%/*}
  if [ -z "${may_use[$module]+known}" ]; then
    echo "$file: platform/$module is not a module of the order in scripts/check-layers.sh" >&2
    status=1
    continue
  fi
  while IFS=: read -r line used; do
    [ "$used" = "$module" ] && continue
    case " ${may_use[$module]} " in
      *" $used "*) ;;
      *)
        echo "$file:$line: platform/$module must not include platform/$used (allowed: ${may_use[$module]:-none})" >&2
        status=1
        ;;
    esac
  done < <(grep -n '^#include "platform/' "$file" | sed -E 's|^([0-9]+):#include "platform/([^/"]+)/.*|\1:\2|' | grep -E '^[0-9]+:[a-z]+$' || true)
done < <(find platform -mindepth 2 \( -name '*.cpp' -o -name '*.h' \) | sort)

if [ "$status" -ne 0 ]; then
  echo "check-layers: includes against the module order (docs/conventions.md)" >&2
fi
exit "$status"
