#!/usr/bin/env bash
# The layer check fails on a tree that breaks each rule once, and names every broken include.
set -uo pipefail
check="$1" tree="$2"
out="$(bash "$check" "$tree" 2>&1)"; status=$?
expect=(
  'platform/Window.hpp:3: "level/Rules.hpp"'
  'platform/ may not include level/'
  'level/Rules.hpp:3: "content/Builder.hpp"'
  'level/ may not include content/'
  'level/Rules.hpp:4: "platform/Window.hpp"'
  'pulls a library header out of platform/'
  'check-layers: 3 include(s) against the layer rule'
)
[[ $status == 1 ]] || { echo "expected exit 1, got $status:"; echo "$out"; exit 1; }
for line in "${expect[@]}"; do
  grep -qF -- "$line" <<<"$out" || { echo "missing: $line"; echo "$out"; exit 1; }
done
echo "layer check: catches all three"
