#!/usr/bin/env bash
# Pictures of every screen of screens/*.layout in both orientations, for a review or an issue's note: the
# game is opened in a window (under Xvfb when there is no display) at a phone's portrait size, the screen's
# lines are played, a picture is taken, the window turns sideways and a second one is taken.
# Usage: screenshots.sh RUBBLE OUT_FOLDER [SCREEN...]   (RUBBLE_SHOT_SIZE=824x1830 RUBBLE_SHOT_SCALE=2;
# RUBBLE_SHOT_LARGE=1 takes them with the large interface)
set -uo pipefail
rubble="$1"
out="$2"
shift 2
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
size="${RUBBLE_SHOT_SIZE:-824x1830}"
scale="${RUBBLE_SHOT_SCALE:-2}"
sideways="${size#*x}x${size%x*}"
screens=("$@")
if [ ${#screens[@]} -eq 0 ]; then
  for f in "$here"/screens/*.layout; do screens+=("$(basename "$f" .layout)"); done
fi
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
display=()
[ -z "${DISPLAY:-}" ] && display=(xvfb-run -a -s "-screen 0 2600x2600x24")
status=0
for screen in "${screens[@]}"; do
  file="$here/screens/$screen.layout"
  args=()
  first="$(head -n1 "$file")"
  if [[ "$first" == "# args:"* ]]; then read -r -a args <<<"${first#\# args:}"; fi
  mkdir -p "$work/$screen/data"
  [ -n "${RUBBLE_SHOT_LARGE:-}" ] && echo '{"largeInterface": 1}' >"$work/$screen/prefs.json"
  { cat "$file"
    printf 'frames 10\nscreenshot %s\n' "$out/$screen-portrait.png"
    printf 'screen %s %s\nframes 10\nscreenshot %s\n' "$sideways" "$scale" "$out/$screen-landscape.png"
  } >"$work/$screen/script"
  if ! SDL_AUDIODRIVER=dummy "${display[@]}" "$rubble" --seed 1 --size "$size" --ui-scale "$scale" \
      --prefs "$work/$screen/prefs.json" --data-dir "$work/$screen/data" "${args[@]}" \
      --script "$work/$screen/script" >"$work/$screen/out" 2>&1; then
    echo "screenshots: $screen failed:" >&2
    tail -n 3 "$work/$screen/out" >&2
    status=1
  fi
done
echo "screenshots: ${#screens[@]} screens in $out"
exit $status
