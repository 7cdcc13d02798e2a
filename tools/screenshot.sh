#!/usr/bin/env bash
# Runs the real game under a virtual X server, drives it with xdotool and saves what the window
# shows with ImageMagick. Steps run in the order given, after the window has appeared.
#
# usage: tools/screenshot.sh [-o OUT.png] [--size WxH] [steps...] [-- game arguments]
# Without steps it makes docs/screenshot.png, the README picture.
#   --sleep S            wait S seconds (the splash takes about 3 s)
#   --click X,Y          press and release the left button at window pixel X,Y
#   --drag X,Y:X,Y:...   hold the button and move through the points, then release
#   --hold X,Y:X,Y:...   the same, but the button stays down (a stroke in progress)
#   --key NAME           a key, e.g. Escape
#   --shot FILE          capture now to FILE (the final capture goes to -o)
# Example: tools/screenshot.sh --sleep 4 --click 225,437 --sleep 2 -- play 5
# UNBROKEN_BINARY picks the binary; otherwise the release build is made and used.
set -euo pipefail
cd "$(dirname "$0")/.."

out=docs/screenshot.png
size=450x800
steps=()
game_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    -o) out=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --sleep|--click|--drag|--hold|--key|--shot) steps+=("$1" "$2"); shift 2 ;;
    --) shift; game_args=("$@"); break ;;
    *) echo "screenshot.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
# By default, the README picture at 450x800: through the menu to level 1, a stroke under way.
if [ ${#steps[@]} -eq 0 ]; then
  steps=(--sleep 6 --click 225,437 --sleep 2 --click 64,223 --sleep 3
    --hold 225,248:84,530:300,470 --sleep 1.2)
fi

for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "screenshot.sh: $tool is missing (apt-get install xvfb xdotool imagemagick)" >&2; exit 1; }
done

binary=${UNBROKEN_BINARY:-}
if [ -z "$binary" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" --target unbroken >/dev/null
  binary=build/release/unbroken
fi

# A display number nobody uses.
num=99
while [ -e "/tmp/.X${num}-lock" ] || [ -e "/tmp/.X11-unix/X${num}" ]; do num=$((num + 1)); done
export DISPLAY=":${num}"

data=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$data"
}
trap cleanup EXIT

Xvfb "$DISPLAY" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  xdotool getmouselocation >/dev/null 2>&1 && break
  sleep 0.1
done

w=${size%x*}
h=${size#*x}
"$binary" --data-dir "$data" --mute --windowed "${w}x${h}" "${game_args[@]}" \
  >"$data/stdout.txt" 2>"$data/stderr.txt" &
game_pid=$!
if ! window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Unbroken$' | head -n 1); then
  echo "screenshot.sh: the game window did not appear; its output:" >&2
  cat "$data/stderr.txt" >&2
  exit 1
fi
xdotool windowmove "$window" 0 0
sleep 0.3

# Points of a drag, with steps in between so the game sees a finger moving.
drag() {
  local -a pts
  IFS=: read -r -a pts <<<"$1"
  local x0 y0 x1 y1 i
  IFS=, read -r x0 y0 <<<"${pts[0]}"
  xdotool mousemove "$x0" "$y0" sleep 0.05 mousedown 1 sleep 0.05
  for p in "${pts[@]:1}"; do
    IFS=, read -r x1 y1 <<<"$p"
    for i in 1 2 3 4 5 6 7 8; do
      xdotool mousemove $((x0 + (x1 - x0) * i / 8)) $((y0 + (y1 - y0) * i / 8)) sleep 0.02
    done
    x0=$x1
    y0=$y1
  done
  [ "$2" = release ] && xdotool sleep 0.05 mouseup 1
  return 0
}

set -- "${steps[@]}"
while [ $# -gt 0 ]; do
  case "$1" in
    --sleep) sleep "$2" ;;
    --click) xdotool mousemove "${2%,*}" "${2#*,}" sleep 0.05 click 1 ;;
    --drag) drag "$2" release ;;
    --hold) drag "$2" hold ;;
    --key) xdotool key "$2" ;;
    --shot) mkdir -p "$(dirname "$2")"; import -window root "$2" ;;
  esac
  kill -0 "$game_pid" 2>/dev/null || { echo "screenshot.sh: the game stopped:" >&2; cat "$data/stderr.txt" >&2; exit 1; }
  shift 2
done

mkdir -p "$(dirname "$out")"
import -window root "$out"
echo "$out"
