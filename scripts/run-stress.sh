#!/bin/sh
# Runs every stress program of the build (build/stress/stress_*) with the number of kills given;
# each prints its figures and fails when it lost or damaged anything.
set -e
build=${1:-build}
kills=${2:-1000}
status=0
for program in "$build"/stress/stress_*; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program") ($kills kills)"
  "$program" --kills "$kills" || status=1
done
exit $status
