#!/usr/bin/env bash
# Builds the project with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ (or the
# directory given as $ASAN_BUILD_DIR) and runs the whole test suite there; any sanitizer report,
# a leak included, fails the test that made it and so the run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ASAN_BUILD_DIR:-$root/build-asan}"
"$root/scripts/install-deps.sh"
# GCC leaves float-cast-overflow (a double out of range converted to an integer) out of
# -fsanitize=undefined, and it is the undefined behaviour that texts typed into the boxes reach most
# easily.
cmake -S "$root" -B "$build" -G Ninja -DKARVEX_SANITIZE=ON -DKARVEX_BUILD_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=float-cast-overflow"
cmake --build "$build" --parallel
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
