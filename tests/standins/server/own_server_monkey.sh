#!/bin/sh
# The monkey against a server of one's own: the stand-alone sample server fails and sends members of the wrong type
# by its own options, the app reaches it by --server, and the server's log counts the faults it met by kind (which
# kinds a short run meets is chance).
#   own_server_monkey.sh SERVER APP SAMPLES SCENARIO OUT
set -eu
server=$1 app=$2 samples=$3 scenario=$4 out=$5
rm -rf "$out"
mkdir -p "$out"
: >"$out/server.log"   # exists before the server's child opens it, which a loaded machine can put off
"$server" --samples "$samples" --data "$out/server" --port 0 --faults 0.05 --retyped 0.1 --seed 3 >"$out/server.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
url=""
for _ in $(seq 100); do
    url=$(sed -n 's/^serving .* on \(http[^ ]*\)$/\1/p' "$out/server.log" || true)
    [ -n "$url" ] && break
    sleep 0.1
done
[ -n "$url" ] || { echo "the server did not start"; cat "$out/server.log"; exit 1; }
PELLOMAR_SCENARIO_ACTIONS=300 "$app" --headless --play-early --seed 5 --server "$url" --data-dir "$out/data" \
    --trace "$out/monkey.trace" --play "$scenario"
kill -TERM $pid
wait $pid || true
trap - EXIT
tail -1 "$out/server.log"
grep -q '^faults met: [1-9][0-9]* ([a-z]* [1-9]' "$out/server.log" || { echo "no fault counts by kind"; exit 1; }
