#!/usr/bin/env bash
# Runs every built benchmark (build/bench/bench_*) and prints one table: what is measured, its
# ratio (or figure), its target and whether it holds. Each benchmark's whole output is kept in
# build/bench-results/.
#
#   bash scripts/bench.sh                 full mode: every house, the fastest of 3 repetitions
#   bash scripts/bench.sh --quick         CI's mode: each benchmark once on the smallest houses
#   bash scripts/bench.sh bench_tick ...  only the benchmarks named
#   bash scripts/bench.sh -- --benchmark_repetitions=5   arguments after -- go to every one
#
# A run fails (exit 1) only when a benchmark crashes, ends with an error or its two sides
# disagree on their figures; a ratio over its target never fails it. In the quick mode the
# ratios mean nothing: it only shows that every benchmark runs and that its sides agree.
set -uo pipefail
cd "$(dirname "$0")/.."

quick=0
names=()
extra=()
while [ $# -gt 0 ]; do
    case "$1" in
        --quick) quick=1 ;;
        --) shift; extra=("$@"); break ;;
        *) names+=("$1") ;;
    esac
    shift
done

if [ ${#names[@]} -eq 0 ]; then
    for f in build/bench/bench_*; do
        [ -x "$f" ] && names+=("$(basename "$f")")
    done
fi
if [ ${#names[@]} -eq 0 ]; then
    echo "no benchmark built in build/bench/: build first (bash scripts/build.sh)" >&2
    exit 1
fi

if [ $quick -eq 1 ]; then
    export ZORV_BENCH_QUICK=1
    mode="quick mode: houses of at most a month, one repetition; ratios mean nothing"
else
    unset ZORV_BENCH_QUICK
    [ ${#extra[@]} -eq 0 ] &&
        extra=(--benchmark_repetitions=3 --benchmark_enable_random_interleaving=true)
    mode="full mode: ${extra[*]}"
fi
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

results=build/bench-results
mkdir -p "$results"
rows="$results/table.tsv"
: >"$rows"
passed=0
failed=()
echo "benchmarks ($mode), on $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
for name in "${names[@]}"; do
    log="$results/$name.log"
    start=$(date +%s)
    "build/bench/$name" --benchmark_color=false "${extra[@]}" >"$log" 2>&1
    rc=$?
    seconds=$(($(date +%s) - start))
    grep -a $'^bench-row\t' "$log" | cut -f2- >>"$rows"
    if [ $rc -eq 0 ]; then
        passed=$((passed + 1))
        echo "  $name: ran in ${seconds} s"
    else
        failed+=("$name")
        echo "  $name: FAILED (exit $rc, ${seconds} s); its output ends:"
        { grep -a -E "DIFFER|failed|not measured|only .* recorded" "$log"; tail -n 5 "$log"; } |
            awk '!seen[$0]++ { print "      " $0 }'
    fi
done

echo
awk -F'\t' '
    function width(s) { return length(s) }
    { what[NR] = $1; value[NR] = $2; target[NR] = $3; verdict[NR] = $4
      if (width($1) > w1) w1 = width($1)
      if (width($2) > w2) w2 = width($2)
      if (width($3) > w3) w3 = width($3)
      count[$4]++ }
    END {
      if (w1 < 8) w1 = 8; if (w2 < 5) w2 = 5; if (w3 < 6) w3 = 6
      fmt = "%-" w1 "s  %" w2 "s  %" w3 "s  %s\n"
      printf fmt, "measured", "ratio", "target", "holds"
      for (i = 1; i <= NR; ++i)
        printf fmt, what[i], value[i], target[i], verdict[i] == "-" ? "-" : verdict[i] == "holds" ? "yes" : "NO"
      printf "\n%d rows: %d hold, %d miss, %d without a target\n", NR, count["holds"], count["misses"], count["-"]
    }' "$rows"
[ ${#failed[@]} -gt 0 ] && echo "failed: ${failed[*]} (see $results/)"
echo "benchmarks: ${passed} passed, ${#failed[@]} failed"
[ ${#failed[@]} -eq 0 ]
