#!/usr/bin/env bash
# Checks that every source compiles on its own, outside its unity batch: configures a
# non-unity build (BUILD_DIR, default build-nounity), runs only its moc/uic/rcc steps, then
# each compile command with -fsyntax-only. CXX chooses the compiler (clang++ when installed),
# JOBS the parallel jobs; arguments, when given, are path prefixes to check (e.g. src/ui).
# Prints each failing file with its first errors and exits non-zero when any fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build-nounity}
jobs=${JOBS:-3}
if [ -z "${CXX:-}" ] && command -v clang++ >/dev/null; then
  export CXX=clang++
fi
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_UNITY_BUILD=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  -DCMAKE_BUILD_TYPE=None >/dev/null
# Only the generated sources: the moc files the sources include (cmake/Torvex.cmake's tvx_moc)
# and the compiled resources. Their commands run on their own: through ninja they would wait
# for every library their target links (order-only dependencies), that is for a whole build.
mapfile -t generated < <(ninja -C "$build_dir" -t targets all |
  sed -n 's/^\([^/ :][^ :]*\.cpp\): CUSTOM_COMMAND$/\1/p' | sort -u)
if [ "${#generated[@]}" -eq 0 ]; then
  echo "check-standalone: no generated sources found in $build_dir" >&2
  exit 1
fi
printf '%s\n' "${generated[@]}" | sed 's|/[^/]*$||' | sort -u | (cd "$build_dir" && xargs -d '\n' mkdir -p)
ninja -C "$build_dir" -t commands -s "${generated[@]}" | xargs -d '\n' -P "$jobs" -I{} bash -c '{}' >/dev/null

log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT
python3 - "$build_dir/compile_commands.json" "$PWD" "$@" >"$log/commands" <<'EOF'
import json, os, shlex, sys
entries = json.load(open(sys.argv[1]))
root = sys.argv[2]
prefixes = sys.argv[3:] or ["src/", "tests/", "demo-server/", "bench/"]
for e in entries:
    rel = os.path.relpath(e["file"], root)
    if not rel.endswith(".cpp") or not any(rel.startswith(p) for p in prefixes):
        continue
    args = shlex.split(e["command"])
    if os.path.basename(args[0]) == "ccache":
        args = args[1:]
    out, i = [], 0
    while i < len(args):
        if args[i] == "-o":
            i += 2
            continue
        if args[i] in ("-c", "-MD") or args[i].startswith("-MF") or args[i].startswith("-MT"):
            i += 2 if args[i] in ("-MF", "-MT") else 1
            continue
        out.append(args[i])
        i += 1
    out.append("-fsyntax-only")
    # One line per file: the folder to run in, the file, the command.
    print(json.dumps([e["directory"], rel, out]))
EOF
total=$(wc -l <"$log/commands")
export log
# shellcheck disable=SC2016
xargs -d '\n' -P "$jobs" -I{} python3 -c '
import json, os, subprocess, sys
d, rel, cmd = json.loads(sys.argv[1])
r = subprocess.run(cmd, cwd=d, capture_output=True, text=True)
if r.returncode:
    name = os.path.join(os.environ["log"], rel.replace("/", "_") + ".err")
    open(name, "w").write(rel + "\n" + r.stderr)
' {} <"$log/commands"
failed=$(find "$log" -name '*.err' | wc -l)
for f in "$log"/*.err; do
  [ -e "$f" ] || continue
  echo "---- $(head -1 "$f")"
  grep -m 5 'error' "$f" || sed -n 2,6p "$f"
done
echo "check-standalone: $((total - failed)) of $total sources compile on their own"
[ "$failed" -eq 0 ]
