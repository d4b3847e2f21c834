#!/usr/bin/env bash
# A long session of the window: 10,000 random steps (or as many as 60 seconds allow), the resident
# memory after the first hundred and at the end, which stays within 2 MiB of it. Builds first.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
"$root/scripts/build.sh" >/dev/null
export QT_QPA_PLATFORM=offscreen
export KARVEX_LONG_SESSION_STEPS="${KARVEX_LONG_SESSION_STEPS:-10000}"
# The steps stop after 50 s; the warm-up before them and the start take the rest of the minute.
export KARVEX_LONG_SESSION_SECONDS="${KARVEX_LONG_SESSION_SECONDS:-50}"
timeout 60 "$build/tests/window_tests" --gtest_brief=1 --gtest_filter='*LongSession*'
