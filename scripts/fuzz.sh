#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ (or $FUZZ_BUILD_DIR) and runs
# each one for $FUZZ_SECONDS seconds (default 30) on top of its seed corpus in fuzz/corpus/<name>/.
# The inputs a run adds go to a temporary directory, never into the source tree; the input of a
# failure is kept in build-fuzz/artifacts/ and fails the run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-30}"
"$root/scripts/install-deps.sh"
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++
cmake --build "$build" --parallel

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/artifacts"
failed=()
for seeds in "$root"/fuzz/corpus/*/; do
  name="$(basename "$seeds")"
  mkdir "$work/$name"
  echo "== ${name}_fuzzer, ${seconds} s"
  # libFuzzer writes new inputs into the first corpus directory only.
  if "$build/${name}_fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$name-" "$work/$name" "$seeds" >"$work/$name.log" 2>&1; then
    grep -E '^(Done|stat::(number_of_executed_units|new_units_added))' "$work/$name.log" || true
  else
    tail -n 80 "$work/$name.log"
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "Fuzzing failed: ${failed[*]} (inputs in $build/artifacts/)"
  exit 1
fi
