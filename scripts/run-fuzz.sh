#!/usr/bin/env bash
# Runs every fuzz program for the given number of seconds, growing its corpus
# in a scratch folder; new findings are left in <fuzzdir>/findings/<name>.
set -euo pipefail
fuzzdir=${1:-build-fuzz}
seconds=${2:-600}
shopt -s nullglob
for f in "$fuzzdir"/fuzz/fuzz_*; do
  name=${f##*/fuzz_}
  work="$fuzzdir/corpus/$name"
  mkdir -p "$work" "$fuzzdir/findings/$name"
  cp -n fuzz/corpus/"$name"/* "$work"/ 2>/dev/null || true
  echo "== fuzz $name for ${seconds}s"
  "$f" -max_total_time="$seconds" -artifact_prefix="$fuzzdir/findings/$name/" "$work"
done
