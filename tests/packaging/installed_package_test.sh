#!/usr/bin/env bash
# The Debian package as a user gets it: built from this tree, checked by lintian, unpacked into a
# scratch root, its desktop entry and AppStream data validated, the installed program's day page run
# over a fresh data home (so the first start copies the almanac from share/kalvora), then removed.
#   installed_package_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1
build=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$src/scripts/build-data.sh" "$build" >/dev/null
deb=$("$src/scripts/build-deb.sh" "$build" | tail -n 1)
[ -f "$deb" ] || fail "no package was built"
case "$(basename "$deb")" in kalvoraw_*_"$(dpkg --print-architecture)".deb) ;; *) fail "unexpected name $deb" ;; esac

root="$scratch/root"
dpkg -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/de.kalvoraw.KalvoraW.desktop"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/de.kalvoraw.KalvoraW.metainfo.xml" >/dev/null ||
  appstreamcli validate --no-net "$root/usr/share/metainfo/de.kalvoraw.KalvoraW.metainfo.xml"
for size in 16 22 24 32 48 64 128 256; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/kalvoraw.png"
  [ -s "$png" ] || fail "icon $size missing"
done
grep -q "<svg" "$root/usr/share/icons/hicolor/scalable/apps/kalvoraw.svg" || fail "the SVG icon is no SVG"
zcat "$root/usr/share/man/man1/kalvoraw.1.gz" | grep -qF -- '\-\-tag' || fail "the manual page lacks --tag"

# The installed program on a data home that has never seen it.
home="$scratch/home"
mkdir -p "$home"
page=$(env -u KALVORA_DIR HOME="$home" XDG_DATA_HOME="$home/data" QT_QPA_PLATFORM=offscreen \
  "$root/usr/bin/kalvoraw" --tag 24.12.2023)
echo "$page" | grep -q "Sonntag, 24. Dezember 2023" || { echo "$page" | head -20; fail "the day page of 24.12.2023 is not there"; }
ls "$home/data/kalvora"/Kalvora1.* >/dev/null 2>&1 || fail "the first start did not copy the almanac"
version=$(env -u KALVORA_DIR HOME="$home" "$root/usr/bin/kalvoraw" --version)
[ "$version" = "KalvoraW $(dpkg-deb -f "$deb" Version)" ] || fail "--version printed '$version'"

# The window comes from the installed module: it opens and keeps running until it is stopped.
set +e
env -u KALVORA_DIR HOME="$home" XDG_DATA_HOME="$home/data" QT_QPA_PLATFORM=offscreen \
  timeout 4 "$root/usr/bin/kalvoraw" 2>"$scratch/window.err"
status=$?
set -e
[ "$status" = 124 ] || { cat "$scratch/window.err"; fail "the installed window ended with $status instead of running"; }

rm -rf "$root"
[ ! -e "$root" ] || fail "the scratch root stays"
echo "1 passed, 0 failed"
