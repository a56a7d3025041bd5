#!/usr/bin/env bash
# Refreshes docs/screenshots/ from the screenshots the tests take offscreen (they write them into
# the build folder, never into the checkout).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
bash scripts/setup.sh
BUILD_DIR=$build_dir bash scripts/build.sh
shots="$PWD/$build_dir/screenshots"
rm -rf "$shots"
TVX_SCREENSHOT_DIR="$shots" QT_QPA_PLATFORM=offscreen \
  ctest --test-dir "$build_dir" -j "$(nproc)" >/dev/null || true
QT_QPA_PLATFORM=offscreen "$build_dir/tests/ui/base/tvx_ui_base_screenshots" "$shots" >/dev/null
mkdir -p docs/screenshots
cp "$shots"/*.png docs/screenshots/
ls docs/screenshots
