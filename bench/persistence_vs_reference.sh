#!/usr/bin/env bash
# Save and load of a realistic store: our codec (Google Benchmark, Release build) beside the
# reference binary serializer (Mono) on the same graph, with the ratio. Goal: ours at least
# 20 times faster at both; exits non-zero when it is not.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$ROOT/build/bench"
command -v mono >/dev/null && command -v mcs >/dev/null || { echo "mono and mcs are needed (Debian: mono-devel)"; exit 2; }
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j4 --target palomir_bench persistence_interop >/dev/null

# Both sides report the best of five rounds: the machine may be busy with other work.
ours="$("$BUILD/bench/palomir_bench" --benchmark_filter='BM_Persistence(Save|Load)$' --benchmark_min_time=0.2 \
        --benchmark_repetitions=5 --benchmark_format=csv 2>/dev/null)"
best() { echo "$ours" | awk -F, -v name="\"$1\"" '$1 == name {if (min == "" || $3 < min) min = $3} END {print min}'; }
our_save="$(best BM_PersistenceSave)"
our_load="$(best BM_PersistenceLoad)"

theirs="$(mono "$BUILD/tests/interop/PersistenceInterop.exe" bench 20000)"
ref_save="$(echo "$theirs" | awk '$1 == "save_ns" {print $2}')"
ref_load="$(echo "$theirs" | awk '$1 == "load_ns" {print $2}')"
bytes="$(echo "$theirs" | awk '$1 == "bytes" {print $2}')"

echo "store of $bytes bytes (every record type; 50 products, 10 power-ups, 30 login days)"
status=0
for op in save load; do
  if [ "$op" = save ]; then o="$our_save"; r="$ref_save"; else o="$our_load"; r="$ref_load"; fi
  ratio="$(awk -v r="$r" -v o="$o" 'BEGIN {printf "%.1f", r / o}')"
  verdict="$(awk -v x="$ratio" 'BEGIN {print (x >= 20 ? "goal met" : "goal missed")}')"
  [ "$verdict" = "goal met" ] || status=1
  printf '%-5s ours %10.0f ns   reference %10.0f ns   %6sx faster (%s)\n' "$op" "$o" "$r" "$ratio" "$verdict"
done
exit $status
