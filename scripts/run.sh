#!/usr/bin/env bash
# Installs what is missing, builds, starts the demo back end on 127.0.0.1:8686 and the
# application against it. With no display, the window is served over VNC on 127.0.0.1:5900.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The application a user runs is the optimised build (it starts faster and holds less memory
# than the tests' unoptimised one); only it, its modules and the demo back end are built.
build_dir=${BUILD_DIR:-build-rel}
BUILD_DIR=$build_dir BUILD_TYPE=${BUILD_TYPE:-Release} TARGETS="torvex torvex-demo-server" bash scripts/build.sh

demo_port=8686
# The demo run's phone address book: the demo contacts, unless the user keeps a book of their own.
data_dir=${XDG_DATA_HOME:-$HOME/.local/share}/Torvex/Torvex
if [ ! -e "$data_dir/contacts.vcf" ]; then
  mkdir -p "$data_dir"
  cp demo-server/fixtures/people/contacts.vcf "$data_dir/contacts.vcf"
fi
# The album holds pictures of a few demo invoices (drawn with the QR code generator) to add and verify.
pictures_dir="$HOME/Pictures"
if [ ! -e "$pictures_dir/发票" ]; then
  mkdir -p "$pictures_dir/发票"
  cp demo-server/fixtures/media/invoices/*.png "$pictures_dir/发票/"
fi
# Positions replay the bundled log of a walk in Shanghai (there is no GPS), unless a source is set.
settings_file=${XDG_CONFIG_HOME:-$HOME/.config}/Torvex/Torvex/UserDefaults.ini
mkdir -p "$(dirname "$settings_file")"
touch "$settings_file"
if ! grep -q '^nmeaFile=' "$settings_file"; then
  if grep -q '^\[Location\]' "$settings_file"; then
    sed -i 's#^\[Location\]$#[Location]\nnmeaFile=:/places/demo-position.nmea#' "$settings_file"
  else
    printf '\n[Location]\nnmeaFile=:/places/demo-position.nmea\n' >> "$settings_file"
  fi
fi
# File previews go to the demo back end's own preview page, unless an address is set.
if ! grep -q '^documentPreviewAddress=' "$settings_file"; then
  preview="documentPreviewAddress=http://127.0.0.1:$demo_port/document-preview.html"
  if grep -q '^\[General\]' "$settings_file"; then
    sed -i "s#^\[General\]\$#[General]\n$preview#" "$settings_file"
  else
    printf '\n[General]\n%s\n' "$preview" >> "$settings_file"
  fi
fi
"$build_dir/demo-server/torvex-demo-server" --port "$demo_port" &
demo_pid=$!
cleanup() { kill "$demo_pid" ${xvfb_pid:-} ${vnc_pid:-} 2>/dev/null || true; }
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # Qt's own VNC platform listens on every interface without a password, so the headless
  # road is a virtual X display with a VNC server bound to loopback only.
  missing=()
  for p in xvfb x11vnc; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
  Xvfb :77 -screen 0 375x667x24 -nolisten tcp &
  xvfb_pid=$!
  export DISPLAY=:77
  sleep 1
  x11vnc -display :77 -localhost -rfbport "${TORVEX_VNC_PORT:-5900}" -forever -shared -quiet -nopw &
  vnc_pid=$!
  echo "Torvex is served over VNC: connect a VNC viewer to 127.0.0.1:${TORVEX_VNC_PORT:-5900}"
fi

"$build_dir/src/app/torvex" "$@"
