#!/usr/bin/env bash
# Runs every benchmark program of the build and keeps the results in <build>/bench/results/.
set -euo pipefail
build=${1:-build}
shopt -s nullglob
mkdir -p "$build/bench/results"
ran=0
for b in "$build"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  name=$(basename "$b")
  echo "== $name"
  "$b" --benchmark_out="$build/bench/results/$name.json" --benchmark_out_format=json
  ran=1
done
[ $ran = 1 ] || echo "bench: no benchmark programs built"
