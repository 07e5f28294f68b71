#!/usr/bin/env bash
# Runs one fuzz target for WR_FUZZ_SECONDS (default 60) from a copy of its seed corpus, so the
# tree's seeds stay as they are. A crash leaves its input in the current folder and fails.
set -euo pipefail
target=$1
seeds=$2
seconds=${WR_FUZZ_SECONDS:-60}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$seeds"/. "$work"/
exec "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=0 "$work"
