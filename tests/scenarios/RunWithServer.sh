#!/usr/bin/env bash
# Plays scenarios against a live rubble-server on loopback: makes certificates, starts the server on a free
# port with a fresh database, plays each script in turn with the same preferences and data folder (each a
# new start of the game), stops the server with SIGTERM and runs the checker NAME on the folder.
# usage: RunWithServer.sh RUBBLE SERVER CHECK SOURCE_DIR NAME WORK SCRIPT...
set -uo pipefail
rubble="$1" server="$2" check="$3" source="$4" name="$5" work="$6"
shift 6
rm -rf "$work"
mkdir -p "$work"
# Level files the scripts start from: NAME.data/ beside the scripts, as for the other scenarios.
if [ -d "$(dirname "$1")/$name.data" ]; then cp -r "$(dirname "$1")/$name.data" "$work/data"; fi
"$source/scripts/server-cert" "$work/certs" >/dev/null || exit 1
# No registration limit; a level is hidden at its first report, so that one device sees it go.
printf 'registrations_per_hour = 0\nreports_to_hide = 1\n' >"$work/server.conf"
"$server" --listen 127.0.0.1:0 --cert "$work/certs/server.pem" --key "$work/certs/server.key" \
  --db "$work/users.db" --config "$work/server.conf" >"$work/server.out" 2>"$work/server.err" &
pid=$!
port=""
for _ in $(seq 100); do
  port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/server.out")"
  [ -n "$port" ] && break
  sleep 0.05
done
if [ -z "$port" ]; then echo "the server did not start: $(cat "$work/server.err")" >&2; kill "$pid"; exit 1; fi

status=0
n=0
for script in "$@"; do
  n=$((n + 1))
  extra=()
  first="$(head -n 1 "$script")"
  if [[ "$first" == "# args: "* ]]; then read -r -a extra <<<"${first#\# args: }"; fi
  (cd "$work" && "$rubble" --headless --seed 1 --prefs "$work/prefs.json" --data-dir "$work/data" "${extra[@]}" \
    --server "https://127.0.0.1:$port" --server-ca "$work/certs/ca.pem" --script "$script") \
    >"$work/stdout-$n.txt" 2>>"$work/stderr.txt"
  s=$?
  [ "$s" -ne 0 ] && status=$s
done
echo -n "$status" >"$work/status.txt"

kill -TERM "$pid"
wait "$pid"
echo -n "$?" >"$work/server-status.txt"
"$check" "$name" "$work" || { cat "$work/stderr.txt" >&2; exit 1; }
