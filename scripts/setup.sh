#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the data build need.
# Idempotent: asks apt only for what dpkg does not report as installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev
  fonts-liberation fonts-dejavu-core poppler-utils python3-icalendar
  fortunes-de calendar
  qt6-svg-dev dpkg-dev lintian desktop-file-utils appstream
  cups printer-driver-cups-pdf
  librsvg2-bin imagemagick fluidsynth fluid-soundfont-gm
)
# The holiday importer runs on Node.js; a Node.js that came with its own npm counts.
command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)
[ "${1:-}" = "--fuzz" ] && packages+=(clang libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  case "$status" in *"install ok installed"*) ;; *) missing+=("$p") ;; esac
done
# The importers' npm packages, pinned by tools/import/package-lock.json. A failure here only
# warns: the build and the tests go on, and 'make data' reports it again.
install_import_modules() {
  local dir
  dir="$(cd "$(dirname "$0")/.." && pwd)/tools/import"
  if [ ! -f "$dir/node_modules/.package-lock.json" ] || [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
    command -v npm >/dev/null || return 0
    (cd "$dir" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error) ||
      echo "setup: npm ci in tools/import failed; the holiday import and its check need it" >&2
  fi
}

if [ ${#missing[@]} -eq 0 ]; then install_import_modules; exit 0; fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  echo "setup: these Debian packages are missing: ${missing[*]}" >&2
  echo "setup: run 'sudo apt-get install ${missing[*]}' or run make as root." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=300 update -qq
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "${missing[@]}"
install_import_modules
