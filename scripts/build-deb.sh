#!/usr/bin/env bash
# Builds the Debian package from the build tree (which must hold the built program and data) and
# checks it with lintian. Prints the package's path on the last line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
ls "$build"/data/Kalvora1.* >/dev/null 2>&1 || { echo "deb: $build/data holds no almanac: run 'make data' first" >&2; exit 1; }
out="$build/package"
rm -rf "$out"
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/kalvoraw_*.deb)
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning --suppress-tags-from-file "$root/packaging/lintian-kept-tags" "$deb"
fi
echo "$deb"
