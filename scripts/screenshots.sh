#!/usr/bin/env bash
# Refreshes docs/screenshots/ from the screenshots the tests take offscreen (they write them into
# the build folder, never into the checkout): afterwards it holds exactly the pictures the tests
# write.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
bash scripts/setup.sh
BUILD_DIR=$build_dir bash scripts/build.sh
shots="$PWD/$build_dir/screenshots"
rm -rf "$shots"
TVX_SCREENSHOT_DIR="$shots" QT_QPA_PLATFORM=offscreen \
  ctest --test-dir "$build_dir" -j "$(nproc)" >/dev/null || true
mkdir -p docs/screenshots
rm -f docs/screenshots/*.png
cp "$shots"/*.png docs/screenshots/
ls docs/screenshots
