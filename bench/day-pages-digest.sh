#!/usr/bin/env bash
# day-pages-digest.sh KALVORAW DATA: one SHA-256 line per kind of output of the day page over
# every day 1583..2299 (the six categories as JSON at the default width and at a narrow one
# with the zodiac at the end of the day, the lines of the range) and over single days as
# text. Run it with the program before and after a change that must not alter any output and
# compare the two listings: `diff <(day-pages-digest.sh old DATA) <(day-pages-digest.sh new DATA)`.
# DATA is used through a copy, so its indexes and settings stay as they are.
set -euo pipefail
program=$(realpath "${1:?usage: day-pages-digest.sh KALVORAW DATA}")
data=${2:?usage: day-pages-digest.sh KALVORAW DATA}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp -r "$data"/. "$dir"/
export KALVORA_DIR=$dir
run() {
  local name=$1
  shift
  printf '%-28s %s\n' "$name" "$("$program" "$@" 2>/dev/null | sha256sum | cut -c1-64)"
}
"$program" --tag 01.01.2000 >/dev/null 2>&1  # builds the indexes of a copy without them
run "all categories" --von 01.01.1583 --bis 31.12.2299 --json --rubrik alle
run "narrow, zodiac at 24" --von 01.01.1583 --bis 31.12.2299 --json --rubrik alle --breite 37 --sternzeichen 24
run "holidays, Austria" --von 01.01.1583 --bis 31.12.2299 --json --rubrik 6 --land oesterreich
run "range lines" --von 01.01.1583 --bis 31.12.2299
# Single days as text: every 61st day of the range (the text form of a page exists only for one day).
for ((n = 0; n < 261879; n += 61)); do
  date -u -d "1583-01-01 +$n days" +%d.%m.%Y
done >"$dir/days"
printf '%-28s %s\n' "single days as text" "$(while read -r d; do "$program" --tag "$d"; done <"$dir/days" | sha256sum | cut -c1-64)"
