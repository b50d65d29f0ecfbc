#!/usr/bin/env bash
# grown-data.sh BUILD OUT [FACTOR]: the default data with its persons, events, name patrons and
# name forms repeated to about FACTOR times their rows (default 2.7), built with kalvora-mkdata
# into OUT, so that the benchmarks can be run on an almanac of the size it is growing to
# (KALVORA_BENCH_DATA=OUT). Each repeat takes the names of the rows a fixed distance further
# on, so the days fill up with entries of the usual kind and length, and no row repeats.
# Needs `make data` first (the imported tables in BUILD/data-src).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: grown-data.sh BUILD OUT [FACTOR]}
out=${2:?usage: grown-data.sh BUILD OUT [FACTOR]}
factor=${3:-2.7}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
[ -x "$build/kalvora-mkdata" ] && [ -d "$build/data-src" ] || { echo "grown-data: run 'make data' first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/data" "$work/team"

# repeat FILE COLUMN [OTHER...]: appends to FILE the repeats of its rows, the COLUMN-th field
# (from 1) taken from the row `shift` rows further on (cyclically within the file); a repeat
# that happens to equal a row already there, or in one of the OTHER files of the same table, is
# left out.
repeat() {
  local file=$1 col=$2
  shift 2
  awk -F'\t' -v OFS='\t' -v col="$col" -v factor="$factor" -v target="$file" '
    FILENAME != target { if (FNR > 1) seen[$0] = 1; next }
    FNR == 1 { next }
    { rows[++n] = $0; seen[$0] = 1 }
    END {
      for (k = 1; k < factor; ++k) {
        part = factor - k; if (part > 1) part = 1
        shift = 37 * k
        for (i = 1; i <= n; ++i) {
          if ((i * 7919) % 1000 >= part * 1000) continue
          split(rows[i], f, "\t")
          split(rows[(i + shift - 1) % n + 1], g, "\t")
          f[col] = g[col]
          line = f[1]
          for (j = 2; j in f; ++j) line = line OFS f[j]
          if (line in seen) continue
          seen[line] = 1
          print line
        }
      }
    }' "$@" "$file" > "$file.more"
  cat "$file.more" >> "$file"
  rm "$file.more"
}

# Each file of a table with the other files of that table, whose rows a repeat must not equal.
repeat_table() {
  local col=$1 f
  shift
  for f in "$@"; do
    local others=()
    for o in "$@"; do [ "$o" = "$f" ] || others+=("$o"); done
    repeat "$f" "$col" "${others[@]}"
  done
}

repeat_table 1 "$work"/team/personen-*.tsv
repeat_table 3 "$work"/team/ereignisse-*.tsv
repeat_table 3 "$work"/team/namenstage-*.tsv
repeat_table 3 "$work"/team/namensformen-*.tsv

rm -rf "$out"
mkdir -p "$out"
"$build/kalvora-mkdata" --out "$out" "$work/team" "$build/data-src"
