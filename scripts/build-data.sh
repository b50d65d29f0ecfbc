#!/usr/bin/env bash
# Builds the default almanac data into <build>/data.
set -euo pipefail
build=${1:-build}
mkdir -p "$build/data"
if [ ! -x "$build/kalvora-mkdata" ]; then
  echo "data: kalvora-mkdata is not built yet; $build/data stays empty"
  exit 0
fi
