#!/usr/bin/env bash
# The layers' direction (core <- services <- player <- screens <- app; ui/ needs Qt alone) is the
# build's own rule: each layer's library sees only the include roots of the layers it links, so
# an upward include fails with "file not found". One way round it is left: a quoted include that
# climbs out of its folder with "..", which the compiler looks up beside the including file, past
# every include root. This check refuses those.
#
# Within the screens layer, the areas' folders are one library, so the build cannot hold their
# order: this check does. What areas share lives in screens/common/, which includes no area; an
# area includes another only along an edge named below, and the edges go one way.
set -euo pipefail
src=${1:?usage: check_layers.sh <src folder>}
failed=0
if grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]*\.\./' \
     --include='*.h' --include='*.cpp' "$src"; then
  echo "an include climbs out of its folder with \"..\": name it from its layer's root (\"core/x.h\")"
  failed=1
fi

# "from to": an area whose files may include the other's. The shell's one search reads the
# loaded lists of Live TV and the catalogue; the catalogue opens a series' details; the shell
# shows the recordings area on its rail.
allowed_edges=(
  "shell live_tv"
  "shell catalog"
  "catalog series_details"
  "shell recordings"
)
allowed() {
  local edge
  for edge in "${allowed_edges[@]}"; do
    [ "$edge" = "$1 $2" ] && return 0
  done
  return 1
}

while IFS=: read -r file line include; do
  from=${file#"$src"/screens/}
  from=${from%%/*}
  to=$(sed -E 's|.*"screens/([a-z_]+)/.*|\1|' <<<"$include")
  [ "$from" = "$to" ] || [ "$to" = common ] && continue
  if [ "$from" = common ] || ! allowed "$from" "$to"; then
    echo "$file:$line:$include"
    echo "  screens/$from/ may not include screens/$to/: share it through screens/common/"
    failed=1
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"screens/[a-z_]+/' \
           --include='*.h' --include='*.cpp' "$src/screens" | grep -v "^$src/screens/[^/]*:" || true)

# The area context reaches every area: what it brings in holds no player, so libmpv's player
# comes only to the screens that play.
for header in "$src"/screens/common/*.h; do
  [ "$(basename "$header")" = playback_failure.h ] && continue
  if grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"player/' "$header"; then
    echo "$header: screens/common/ headers other than playback_failure.h include no player/"
    failed=1
  fi
done
exit $failed
