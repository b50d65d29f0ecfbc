#!/usr/bin/env bash
# Builds the default almanac data into <build>/data: the importers turn the open sources
# (Debian's fortunes-de and calendar, the npm package date-holidays) into source tables in
# <build>/data-src, then kalvora-mkdata compiles them together with the team's tables in data/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
import="$root/tools/import"
src="$build/data-src"

fail() { echo "data: $*" >&2; exit 1; }

command -v node >/dev/null || fail "Node.js is missing: run 'make setup' (Debian package nodejs)"
command -v npm >/dev/null || fail "npm is missing: run 'make setup' (Debian package npm)"
[ -f /usr/share/games/fortunes/de/sprueche.u8 ] ||
  fail "the German fortunes are missing: run 'make setup' (Debian package fortunes-de)"
[ -f /usr/share/calendar/de_DE/calendar.musik ] ||
  fail "the German calendar files are missing: run 'make setup' (Debian package calendar)"
command -v rsvg-convert >/dev/null || fail "rsvg-convert is missing: run 'make setup' (Debian package librsvg2-bin)"
command -v convert >/dev/null || fail "convert is missing: run 'make setup' (Debian package imagemagick)"
command -v fluidsynth >/dev/null || fail "fluidsynth is missing: run 'make setup' (Debian package fluidsynth)"
[ -f /usr/share/sounds/sf2/FluidR3_GM.sf2 ] ||
  fail "the General MIDI sound font is missing: run 'make setup' (Debian package fluid-soundfont-gm)"

# The holiday data comes pinned by the lockfile; npm ci only when it is missing or outdated.
if [ ! -f "$import/node_modules/.package-lock.json" ] ||
   [ "$import/package-lock.json" -nt "$import/node_modules/.package-lock.json" ]; then
  (cd "$import" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error) ||
    fail "npm ci in tools/import failed"
fi

rm -rf "$src"
mkdir -p "$src" "$build/data"
node "$import/sprueche.js" "$src/sprueche.tsv" "$root/data"
node "$import/feiertage.js" "$src/feiertage-world.tsv" "$root/data"
node "$import/kalender.js" "$src" "$root/data"
# The media pack: flags of the holiday countries, the team's melodies and texts. Rendered
# pictures and sounds are kept in media-cache, so a second build only copies them.
node "$import/medien.js" "$src" "$root/data/medien" "$src/feiertage-world.tsv" "$build/media-cache"

if [ ! -x "$build/kalvora-mkdata" ]; then
  echo "data: kalvora-mkdata is not built yet; source tables are in $src, $build/data stays empty"
  exit 0
fi
"$build/kalvora-mkdata" --out "$build/data" "$root/data" "$src"
