#!/usr/bin/env bash
# The App library's layers depend one way only: core <- services <- player <- screens <- app.
# ui/ needs Qt alone, and any layer may use it. Fails on an include that points upwards.
set -euo pipefail
src=${1:?usage: check_layers.sh <src folder>}
rank() {
  case $1 in core) echo 0 ;; services) echo 1 ;; player) echo 2 ;; ui) echo -1 ;;
             screens) echo 3 ;; app) echo 4 ;; *) echo 9 ;; esac
}
status=0
while IFS= read -r line; do
  file=${line%%:*}
  target=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"${line#*:}")
  from=${file#"$src"/}; from=${from%%/*}
  to=${target%%/*}
  [ "$to" = "$target" ] && continue          # a header of the same folder or a generated one
  if [ "$from" = ui ] && [ "$to" != ui ]; then
    echo "ui/ depends on Qt alone: ${file#"$src"/} includes $target"; status=1
  elif [ "$(rank "$to")" -gt "$(rank "$from")" ]; then
    echo "upward include: ${file#"$src"/} includes $target"; status=1
  fi
done < <(grep -rn --include='*.h' --include='*.cpp' '#include "' "$src" | sed -E 's/:[0-9]+:/:/')
exit $status
