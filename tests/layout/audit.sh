#!/usr/bin/env bash
# The layout audit: every screen of screens/*.layout (the lines that open it; a first line "# args: ..."
# adds command-line options) is opened headless and audited at five phone and desktop screens in turn,
# portrait and landscape, so that each rotation re-lays it out mid-scene. Prints one table row per screen
# and size, then the broken rules; fails when any screen breaks one. Screens listed in pending.txt are not
# laid out for phones yet: their rows are printed, their broken rules do not fail the run.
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
pending=()
for screen in "${screens[@]}"; do
  file="$here/screens/$screen.layout"
  args=()
  first="$(head -n1 "$file")"
  if [[ "$first" == "# args:"* ]]; then read -r -a args <<<"${first#\# args:}"; fi
  script="$work/$screen.scenario"
  cp "$file" "$script"
  for size in "${sizes[@]}"; do
    printf 'screen %s\nframes 2\naudit %s\n' "$size" "$screen" >>"$script"
  done
  rm -rf "$work/$screen"
  mkdir -p "$work/$screen"
  "$rubble" --headless --seed 1 --size 1170x2532 --ui-scale 3 --prefs "$work/$screen/prefs.json" \
    --data-dir "$work/$screen/data" "${args[@]}" --script "$script" >"$work/$screen.out" 2>"$work/$screen.err"
  status=$?
  grep '^layout-audit' "$work/$screen.out"
  if [ $status -ne 0 ]; then
    if grep -qx "$screen" "$here/pending.txt"; then
      pending+=("$screen")
    else
      failed+=("$screen")
      [ $status -ne 1 ] && tail -n 5 "$work/$screen.err"
    fi
  fi
done
echo "layout audit: ${#screens[@]} screens at ${#sizes[@]} sizes; pending (not laid out for phones yet): ${pending[*]:-none}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "layout audit FAILED: ${failed[*]}" >&2
  exit 1
fi
