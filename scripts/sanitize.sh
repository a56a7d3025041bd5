#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/
# (BUILD_DIR may be set) and runs every test under them (offscreen, in parallel). Extra
# arguments go to ctest, e.g. `bash scripts/sanitize.sh -R ui_base`. JOBS caps the build and
# test parallelism (default: every core), e.g. `JOBS=4 bash scripts/sanitize.sh`.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build-sanitize}
jobs=${JOBS:-$(nproc)}
export CCACHE_BASEDIR=$PWD
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime
if [ ! -f "$build_dir/CMakeCache.txt" ] && [ -z "${CXX:-}" ] && command -v clang++ >/dev/null; then
  export CXX=clang++
fi
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -gline-tables-only"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build_dir" --parallel "$jobs"

export QT_QPA_PLATFORM=offscreen
# Qt, fontconfig and the web engine keep process-long allocations that the leak checker would
# report at exit, so leaks are not checked. The web engine's own Chromium code frees some of its
# objects with a smaller size than it made them with (closing a page, inside ~WebContentsAdapter),
# which nothing of ours can mend, so the size check of delete is off too; our own code has the
# compiler's warning for deleting through a base without a virtual destructor. Every other
# finding fails the test that made it.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:new_delete_type_mismatch=0:abort_on_error=1:strict_string_checks=1:check_initialization_order=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" "$@"
