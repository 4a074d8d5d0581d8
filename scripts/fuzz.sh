#!/usr/bin/env bash
# Runs the libFuzzer targets of fuzz/ from their seed corpora in fuzz/corpus/<name>/.
#   bash scripts/fuzz.sh [--build DIR] [--seconds N] [--runs N] [--jobs N] [--keep DIR] [TARGET...]
# Without targets every target runs; the default is one hour each (the tests run them for a few
# seconds), or until --runs executions. Inputs the fuzzer finds interesting go to a scratch folder that is removed afterwards,
# unless --keep names a folder to grow a corpus in. A crash is kept as crash-* in the build folder
# and makes the script fail. Needs the sanitizer build (bash scripts/sanitize.sh --build-only).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-san"
seconds=3600
jobs=1
runs=-1
keep=""
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$top"/fuzz/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
status=0
work=""
trap '[ -n "$work" ] && rm -rf "$work"' EXIT
for name in "${targets[@]}"; do
  bin="$build/fuzz-$name"
  seeds="$top/fuzz/corpus/$name"
  [ -x "$bin" ] || { echo "fuzz: $bin is not built"; exit 1; }
  [ -d "$seeds" ] || { echo "fuzz: no seed corpus $seeds"; exit 1; }
  work=$(mktemp -d "/tmp/wordlamp-fuzz-$name-XXXXXX")
  corpus="$work/corpus"
  if [ -n "$keep" ]; then corpus="$keep/$name"; fi
  mkdir -p "$corpus"
  log="$work/log"
  parallel=()
  # Job mode (more than one process) writes fuzz-N.log files into the folder it runs in.
  if [ "$jobs" -gt 1 ]; then parallel=(-jobs="$jobs" -workers="$jobs"); fi
  set +e
  # -rss_limit_mb: the game's own limits keep every input far below it; a leak or bomb is a bug.
  (cd "$work" && ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" \
    UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
    "$bin" -max_total_time="$seconds" -runs="$runs" -rss_limit_mb=2048 -timeout=25 -max_len=65536 \
    "${parallel[@]}" -artifact_prefix="$build/crash-$name-" -print_final_stats=1 "$corpus" "$seeds" \
    >"$log" 2>&1)
  rc=$?
  set -e
  cat "$work"/fuzz-*.log >>"$log" 2>/dev/null || true
  runs_done=$( (grep -ah '^stat::number_of_executed_units' "$log" || true) | awk '{s += $2} END {print s + 0}')
  if [ $rc -eq 0 ]; then
    echo "fuzz: $name: $runs_done executions, no crash"
  else
    echo "fuzz: $name FAILED after $runs_done executions (exit $rc); the input is kept as $build/crash-$name-*"
    grep -aE 'ERROR|runtime error|fuzz invariant|SUMMARY|Test unit written' "$log" | head -20
    status=1
  fi
  rm -rf "$work"
  work=""
done
exit $status
