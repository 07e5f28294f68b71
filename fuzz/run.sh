#!/usr/bin/env bash
# Runs one fuzz target for WR_FUZZ_SECONDS (default 60) from a copy of its seed corpus, so the
# tree's seeds stay as they are. A crash leaves its input in the current folder and fails.
set -euo pipefail
target=$1
seeds=$2
seconds=${WR_FUZZ_SECONDS:-60}
# The suite's short round passes a fixed seed so a run repeats as closely as a timed run can;
# the longer runs keep libFuzzer's own random seed to explore further.
seed_flag=()
[[ -n "${WR_FUZZ_SEED:-}" ]] && seed_flag=(-seed="$WR_FUZZ_SEED")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$seeds"/. "$work"/
exec "$target" "${seed_flag[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=0 "$work"
