#!/usr/bin/env bash
# The layer check passes a tree that keeps to the layers and fails each way of breaking them.
set -uo pipefail
check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
failures=0

put() { mkdir -p "$(dirname "$tree/$1")"; printf '%s\n' "$2" > "$tree/$1"; }
expect() {
  local want="$1" what="$2" got=0
  bash "$check" "$tree" >/dev/null 2>"$tree.err" || got=1
  if [ "$got" != "$want" ]; then
    echo "FAIL: $what (exit $got, wanted $want)"; cat "$tree.err"; failures=$((failures + 1))
  fi
  rm -f "$tree.err"
}

put engine/math.h '#pragma once'
put core/rules.h '#include "engine/math.h"'
put board/cell.cpp '#include "core/rules.h"
#include <vector>
#include "cell.h"'
put screens/play/ui.cpp '#include "board/cell.h"'
put platform/sdl/window.cpp '#include "render/raster.h"'
expect 0 "a tree that keeps to the layers"

put core/up.cpp '#include "screens/play/ui.h"'
expect 1 "core including screens (up)"
rm "$tree/core/up.cpp"

put board/maybe.cpp '#if __has_include("screens/play/ui.h")
#endif'
expect 1 "board asking __has_include of screens (up)"
rm "$tree/board/maybe.cpp"

put render/side.cpp '#include "art/palette.h"'
expect 1 "render including art (sideways)"
rm "$tree/render/side.cpp"

put platform/sdl/side.cpp '#include "platform/headless/clock.h"'
expect 1 "one backend including another"
rm "$tree/platform/sdl/side.cpp"

put engine/up.h '  #  include "core/rules.h"'
expect 1 "engine including core, spaced out"
rm "$tree/engine/up.h"

put screens/kit/up.cpp '#include "screens/play/ui.h"'
expect 1 "the screens' kit including a screen"
rm "$tree/screens/kit/up.cpp"

put screens/kit/ok.cpp '#include "screens/kit/widgets.h"
#include "screens/templates.h"'
expect 0 "the kit including itself and the screens' own headers"

put stray.cpp '#include "engine/math.h"'
expect 1 "a file in no layer"
rm "$tree/stray.cpp"

expect 0 "the tree once mended"
[ "$failures" -eq 0 ] && echo "check-layers self-test: all cases hold"
exit "$failures"
