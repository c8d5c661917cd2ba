#!/usr/bin/env bash
# Builds and runs the time-shift benchmark under a virtual display. Usage: bench/timeshift/run.sh [samples]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${TAVIX_BUILD_DIR:-build}
cmake --build "$build" --target timeshift
xvfb-run -a -s "-screen 0 1280x720x24" env QT_QPA_PLATFORM=xcb \
  "$build/bench/timeshift/timeshift" --media "$build/demo-media" --samples "${1:-11}" 2>/dev/null
