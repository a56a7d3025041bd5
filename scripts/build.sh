#!/usr/bin/env bash
# Configures and builds everything into build/ (BUILD_TYPE, BUILD_DIR and JOBS may be set).
# Tests build without optimisation or debug info by default: it compiles fastest.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
# Paths relative to the checkout, so that ccache serves a fresh clone from an earlier build.
export CCACHE_BASEDIR=$PWD
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime
# clang compiles the Qt-heavy sources about a third faster than g++; a folder configured
# before keeps its compiler.
if [ ! -f "$build_dir/CMakeCache.txt" ] && [ -z "${CXX:-}" ] && command -v clang++ >/dev/null; then
  export CXX=clang++
fi
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-None}" >/dev/null
cmake --build "$build_dir" --parallel "${JOBS:-$(nproc)}"
