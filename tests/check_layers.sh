#!/usr/bin/env bash
# The layers' direction (core <- services <- player <- screens <- app; ui/ needs Qt alone) is the
# build's own rule: each layer's library sees only the include roots of the layers it links, so
# an upward include fails with "file not found". One way round it is left: a quoted include that
# climbs out of its folder with "..", which the compiler looks up beside the including file, past
# every include root. This check refuses those.
set -euo pipefail
src=${1:?usage: check_layers.sh <src folder>}
if grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]*\.\./' \
     --include='*.h' --include='*.cpp' "$src"; then
  echo "an include climbs out of its folder with \"..\": name it from its layer's root (\"core/x.h\")"
  exit 1
fi
