#!/bin/sh
# A bounded run of one libFuzzer program with a fixed seed: the tests of the fuzz preset.
#
#   run_fuzzer.sh PROGRAM WORKDIR INPUT...
#
# The INPUT files (the kept regressions and the seeds) start the corpus; what the fuzzer adds to it stays in
# WORKDIR/corpus for the next run. BW_FUZZ_SECONDS sets the length of the run (60 seconds unless set).
set -eu
program=$1
workdir=$2
shift 2

rm -rf "$workdir/inputs"
mkdir -p "$workdir/corpus" "$workdir/inputs"
for input in "$@"; do
    cp "$input" "$workdir/inputs/$(printf %s "$input" | tr / _)"
done

if ! "$program" -seed=1 -max_total_time="${BW_FUZZ_SECONDS:-60}" -timeout=10 -max_len=65536 \
    -artifact_prefix="$workdir/" -print_final_stats=1 "$workdir/corpus" "$workdir/inputs"; then
    target=$(basename "$program" _fuzz)
    echo "${target}_fuzz: an input broke a check; it is in $workdir (crash-*, timeout-* or leak-*)." >&2
    echo "Fix the cause and keep the input in fuzz/$target/regressions/." >&2
    exit 1
fi
