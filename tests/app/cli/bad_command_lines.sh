#!/usr/bin/env bash
# Runs each bad command line of the game in a fresh folder; fails unless every one exits with status 2 and
# says, on standard error, the words given with it. Usage: bad_command_lines.sh RUBBLE WORK WINDOW(ON/OFF)
set -u
rubble="$1" work="$2" window="$3"
rm -rf "$work"
mkdir -p "$work/folder" "$work/data"
echo "a file" > "$work/file.txt"
cd "$work"
prefs=(--prefs "$work/prefs.json")
data=(--data-dir "$work/data")
failures=0

# expect WORDS ARGS...: the game, run with ARGS, exits 2 and its message holds WORDS.
expect() {
  local words="$1"; shift
  local err status
  err="$(timeout 60 "$rubble" "$@" 2>&1 >/dev/null)"
  status=$?
  if [ "$status" -ne 2 ] || [[ "$err" != *"$words"* ]]; then
    echo "FAILED: rubble $* -> status $status, message: $err"
    failures=$((failures + 1))
    return 1
  fi
}

expect "--level 0" --headless --frames 1 "${prefs[@]}" "${data[@]}" --level 0
expect "--level 999" --headless --frames 1 "${prefs[@]}" "${data[@]}" --level 999
expect "--level -1" --headless --frames 1 "${prefs[@]}" "${data[@]}" --level -1
expect "--script" --headless "${prefs[@]}" "${data[@]}" --script "$work/folder"
expect "--script" --headless "${prefs[@]}" "${data[@]}" --script "$work/missing.scenario"
expect "--data-dir" --headless --frames 1 "${prefs[@]}" --data-dir "$work/file.txt"
expect "--data-dir" --headless --frames 1 "${prefs[@]}" --data-dir ""
expect "--prefs" --headless --frames 1 "${data[@]}" --prefs ""
expect "--pictures-dir" --headless --frames 1 "${prefs[@]}" "${data[@]}" --pictures-dir ""
expect "--prefs" --headless --frames 1 "${data[@]}" --prefs "$work/folder"
expect "--record" --headless "${prefs[@]}" "${data[@]}" --record "$work/out.scenario"
expect "--screenshot" --headless --frames 2 "${prefs[@]}" "${data[@]}" --screenshot "$work/shot.png"
if [ "$window" = "ON" ] || [ "$window" = "1" ]; then
  # No display at all: a window would draw nowhere.
  (unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER; expect "no display was found" "${prefs[@]}" "${data[@]}" --frames 5)
  [ $? -eq 0 ] || failures=$((failures + 1))
fi
[ -e "$work/shot.png" ] && { echo "FAILED: a screenshot was written"; failures=$((failures + 1)); }

cd / && rm -rf "$work"
[ "$failures" -eq 0 ] && echo "all bad command lines refused" && exit 0
exit 1
