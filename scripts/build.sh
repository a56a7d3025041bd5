#!/usr/bin/env bash
# Configures and builds everything into build/ (BUILD_TYPE, BUILD_DIR and JOBS may be set;
# TARGETS, a space-separated list, builds only those).
# Tests build without optimisation or debug info by default: it compiles fastest.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
# Paths relative to the checkout, so that ccache serves a fresh clone from an earlier build.
export CCACHE_BASEDIR=$PWD
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime
# clang compiles the Qt-heavy sources about a third faster than g++, so it is the default;
# CXX=g++ (or any other compiler) chooses another. A folder keeps the compiler it was first
# configured with: CXX naming another one is refused rather than silently ignored.
cache=$build_dir/CMakeCache.txt
if [ -f "$cache" ]; then
  cached=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$cache")
  if [ -n "${CXX:-}" ] && [ -n "$cached" ]; then
    wanted=$(command -v "$CXX" || true)
    if [ -z "$wanted" ] || [ "$(readlink -f "$wanted")" != "$(readlink -f "$cached")" ]; then
      echo "build.sh: $build_dir was configured with $cached, not CXX=$CXX;" \
        "build into another folder (BUILD_DIR=build-${CXX##*/} ...) or remove $build_dir first" >&2
      exit 1
    fi
  fi
elif [ -z "${CXX:-}" ] && command -v clang++ >/dev/null; then
  export CXX=clang++
fi
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-None}" >/dev/null
targets=()
for target in ${TARGETS:-}; do
  targets+=(--target "$target")
done
cmake --build "$build_dir" --parallel "${JOBS:-$(nproc)}" "${targets[@]}"
