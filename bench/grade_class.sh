#!/usr/bin/env bash
# The grading of a class by karvex-fourier-cli, end to end on files: a class of 1000 result files of
# one assignment at N = 1001, graded in one run of the tool, against one run of the tool per file;
# a class of 300 files of 30 headers (10 values of fs at each of N = 999, 1000 and 1001); and a
# class of 1000 students each with their own assignment at N = 1001 (their own terms, fs one of
# three), made by --make-assignments and graded with --assignments.
# Runs on the cores given by $CORES (default 0,1: a 2-core machine). The figures go to standard
# output as a Markdown table; the exit status is 1 when a target is missed.
#
#   bash bench/grade_class.sh [path/to/karvex-fourier-cli]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cli="$(realpath "${1:-$root/build/karvex-fourier-cli}")"
cores="${CORES:-0,1}"
perFileRuns="${PER_FILE_RUNS:-200}"  # tool runs timed one file each; the total is scaled to 1000
repeats="${REPEATS:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }
# The median wall time of $repeats runs of a command, in seconds.
median() {
  local times=()
  for _ in $(seq "$repeats"); do
    local start; start="$(now)"
    "$@" >/dev/null 2>&1 || [ $? -eq 1 ]
    times+=("$(echo "$(now) - $start" | bc -l)")
  done
  printf '%s\n' "${times[@]}" | sort -g | sed -n "$(( (repeats + 1) / 2 ))p"
}

# One student's file for each header, copied into the class folders.
"$cli" --sample 4 --samples 1001 --fs 1000 --time --quiet --locale C --out "$work"
mkdir -p "$work/one"
for i in $(seq -w 1 1000); do
  mkdir "$work/one/s$i"
  cp "$work/ txtDFT.txt" "$work/one/s$i/"
done
printf 'cos:2:4\ncos:2:8\ncos:2:12\nsamples:1001\nfs:1000\n' >"$work/task.txt"

mkdir -p "$work/headers" "$work/mixed"
h=0
for n in 999 1000 1001; do
  for fs in 100 200 300 400 500 600 700 800 900 1000; do
    mkdir "$work/headers/$h"
    "$cli" --sample 4 --samples "$n" --fs "$fs" --time --quiet --locale C --out "$work/headers/$h"
    h=$((h + 1))
  done
done
for i in $(seq 0 299); do
  mkdir "$work/mixed/s$(printf %03d "$i")"
  cp "$work/headers/$((i % 30))/ txtDFT.txt" "$work/mixed/s$(printf %03d "$i")/"
done

# 1000 personal assignments, and each student's file the program's own for theirs.
printf 'cos:{1..10}:{2..50}\nsin:{1..5}:{3..40}\nsamples:1001\nfs:{100,500,1000}\n' >"$work/personal.template"
seq -f 'Student %04g' 1 1000 >"$work/roster.txt"
makeRun="$(median taskset -c "$cores" "$cli" --make-assignments "$work/personal.template" --roster "$work/roster.txt" \
  --out "$work/variants")"
mkdir -p "$work/personal"
for terms in "$work/variants"/*.terms; do
  student="$work/personal/$(basename "$terms" .terms)"
  mkdir "$student"
  "$cli" --terms-file "$terms" --time --quiet --locale C --out "$student"
done

classRun="$(median taskset -c "$cores" "$cli" --check "$work/one" --assignment "$work/task.txt" --locale C)"
personalRun="$(median taskset -c "$cores" "$cli" --check "$work/personal" --assignments "$work/variants" \
  --roster "$work/roster.txt" --locale C)"
mixedRun="$(median taskset -c "$cores" "$cli" --check "$work/mixed" --locale C)"
start="$(now)"
for i in $(seq -f %04g 1 "$perFileRuns"); do
  taskset -c "$cores" "$cli" --check "$work/one/s$i/ txtDFT.txt" --locale C >/dev/null
done
perFile="$(echo "($(now) - $start) * 1000 / $perFileRuns" | bc -l)"
speedUp="$(echo "$perFile / $classRun" | bc -l)"

ok=1
check() { if [ "$(echo "$1" | bc -l)" -ne 1 ]; then ok=0; fi; }
check "$classRun <= 3"
check "$mixedRun <= 3"
check "$personalRun <= 5"
check "$makeRun <= 1"
check "$speedUp >= 10"

echo "Grading a class with karvex-fourier-cli --check, taskset -c $cores (median of $repeats runs)"
echo
echo "| Class | Time (s) | Target |"
echo "|---|---:|---:|"
printf '| 1000 files of one assignment, N = 1001, one run with --assignment | %.3f | at most 3 |\n' "$classRun"
printf '| The same files, one run of the tool per file (%s runs, scaled to 1000) | %.3f | |\n' "$perFileRuns" "$perFile"
printf '| One run / one run per file: times faster | %.1f | at least 10 |\n' "$speedUp"
printf '| 300 files of 30 headers (N = 999, 1000, 1001; 10 fs each), one run | %.3f | at most 3 |\n' "$mixedRun"
printf '| 1000 students, each their own assignment (N = 1001, 3 fs), one run with --assignments | %.3f | at most 5 |\n' "$personalRun"
printf '| Making 1000 personal assignments (--make-assignments) | %.3f | at most 1 |\n' "$makeRun"
[ "$ok" -eq 1 ] || { echo "A target is missed."; exit 1; }
