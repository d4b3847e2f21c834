#!/usr/bin/env bash
# Builds the core tests with ThreadSanitizer into build-tsan/ (or the directory given as
# $TSAN_BUILD_DIR) and runs those that run threads: the worker pool, the caches, the analysis run and
# the parallel paths against their references, the kept sums, the windowed spectra and the continuous
# spectrum with its lines. Any data race fails the run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TSAN_BUILD_DIR:-$root/build-tsan}"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DKARVEX_TSAN=ON -DKARVEX_BUILD_BENCHMARKS=OFF
cmake --build "$build" --parallel --target core_tests
export TSAN_OPTIONS="halt_on_error=1:abort_on_error=1:second_deadlock_stack=1"
"$build/tests/core_tests" --gtest_brief=1 \
  --gtest_filter='WorkerPool.*:AnalysisCache.*:AnalysisRun.*:ParallelIdentity.*:AnalogueSignal.*:KeptSums.*:WindowFunctions.*:ContinuousSpectrum.*:ContinuousCurve.*'
