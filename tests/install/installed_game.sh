#!/usr/bin/env bash
# An installed game finds its own data beside itself and never the checkout it was built from:
# install into a throwaway prefix, then play a scenario from the installed binary in another folder.
set -euo pipefail
build="$1" source="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
cd "$prefix"
log="$("$prefix/bin/wildroar" --headless --verbose --script "$source/tests/scenarios/console_basics.wrs" 2>&1 >/dev/null)"
grep -q "the game's files are read from $prefix/share/wildroar" <<<"$log" || {
  echo "the installed game did not read its own data:"; grep "^Data:" <<<"$log" || echo "(no Data line)"; exit 1; }
# The same install moved elsewhere still finds its data.
mkdir "$prefix/moved"
mv "$prefix/bin" "$prefix/share" "$prefix/moved/"
"$prefix/moved/bin/wildroar" --headless --script "$source/tests/scenarios/console_basics.wrs" >/dev/null
# Without its data the installed game stops with one line naming where it looked.
rm -rf "$prefix/moved/share/wildroar"
set +e
out="$("$prefix/moved/bin/wildroar" --headless --seconds 0 2>&1)"; status=$?
set -e
[ "$status" = 2 ] && grep -q "^wildroar: cannot find the game's data files" <<<"$out" || {
  echo "a data-less install said (status $status): $out"; exit 1; }
echo "installed game: ok"
