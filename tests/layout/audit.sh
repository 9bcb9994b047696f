#!/usr/bin/env bash
# The layout audit: every screen of screens/*.layout (the lines that open it; a first line "# args: ..."
# adds command-line options) is opened headless and audited at five phone and desktop screens in turn,
# portrait and landscape, so that each rotation re-lays it out mid-scene; then once more with the large
# interface on (its preference stored before the start). Prints one table row per screen, interface size
# and screen, then the broken rules; fails when any screen breaks one.
# Usage: audit.sh RUBBLE WORK_FOLDER [SCREEN...]
set -uo pipefail
rubble="$1"
work="$2"
shift 2
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# pixels and pixels per dp: 390x844 and 412x915 dp portrait, 844x390 dp landscape, a desktop window, and
# a wide phone held sideways
sizes=("1170x2532 3" "1082x2402 2.625" "2532x1170 3" "1280x720 1" "2400x1080 3")
screens=("$@")
if [ ${#screens[@]} -eq 0 ]; then
  for f in "$here"/screens/*.layout; do screens+=("$(basename "$f" .layout)"); done
fi
mkdir -p "$work"
failed=()
for screen in "${screens[@]}"; do
  file="$here/screens/$screen.layout"
  args=()
  first="$(head -n1 "$file")"
  if [[ "$first" == "# args:"* ]]; then read -r -a args <<<"${first#\# args:}"; fi
  for interface in normal large; do
    label="$screen"
    [ "$interface" = large ] && label="$screen:large"
    run="$work/$screen-$interface"
    rm -rf "$run"
    mkdir -p "$run/data"
    [ "$interface" = large ] && echo '{"largeInterface": 1}' >"$run/prefs.json"
    cp "$file" "$run/screen.scenario"
    for size in "${sizes[@]}"; do
      printf 'screen %s\nframes 2\naudit %s\n' "$size" "$label" >>"$run/screen.scenario"
    done
    "$rubble" --headless --seed 1 --size 1170x2532 --ui-scale 3 --prefs "$run/prefs.json" \
      --data-dir "$run/data" "${args[@]}" --script "$run/screen.scenario" >"$run/out" 2>"$run/err"
    status=$?
    grep '^layout-audit' "$run/out"
    if [ $status -ne 0 ]; then
      failed+=("$label")
      [ $status -ne 1 ] && tail -n 5 "$run/err"
    fi
  done
done
echo "layout audit: ${#screens[@]} screens at ${#sizes[@]} sizes, normal and large interface"
if [ ${#failed[@]} -gt 0 ]; then
  echo "layout audit FAILED: ${failed[*]}" >&2
  exit 1
fi
