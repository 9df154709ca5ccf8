#!/bin/sh
# A deployment as an operator makes one: nginx, in the foreground on loopback, serves the published content tree
# and passes everything else on to the stand-alone sample server; the app plays a scenario through it with
# --server. nginx's access log must then show every content file served from the tree, and only the API passed on.
#   behind_nginx.sh SERVER APP SAMPLES TREE OUT SCENARIO [APP OPTIONS...]
# OUT is emptied first and holds everything the run writes: nginx's configuration, logs and temporary files, the
# server's data and log, the app's trace and data folder, and "front", the address nginx listened on.
# For a device that plays again: PELLOMAR_DEVICE names its data folder, PELLOMAR_SERVER_DATA the server's (the
# accounts it signed in with) and PELLOMAR_FRONT_PORT the port to try first, so that addresses stay as they were.
# PELLOMAR_STALE names a folder of stale copies, as a cache in front of the tree may hold them: a content file found
# there is answered from there unless it is asked for past the caches (with "md5=").
set -eu
server=$1 app=$2 samples=$3 tree=$4 out=$5 scenario=$6
shift 6
nginx=$(command -v nginx || echo /usr/sbin/nginx)
[ -x "$nginx" ] || { echo "nginx is not installed (tools/install-deps installs it)"; exit 1; }
[ -f "$tree/index.json" ] || { echo "no published tree at $tree"; exit 1; }

rm -rf "$out"
mkdir -p "$out/nginx/temp"
pids=""
trap 'for p in $pids; do kill $p 2>/dev/null || true; done' EXIT

# The shell opens the server's output only once the child runs, which a loaded machine can put off past the first
# read below: the file exists before, and a read that finds nothing yet is tried again.
: >"$out/server.out"
"$server" --samples "$samples" --content "$tree" --data "${PELLOMAR_SERVER_DATA:-$out/server}" --port 0 \
    --log "$out/server.log" >"$out/server.out" 2>&1 &
pids="$!"
api=""
for _ in $(seq 100); do
    api=$(sed -n 's/^serving .* on http:\/\/\(127\.0\.0\.1:[0-9]*\)\/$/\1/p' "$out/server.out" || true)
    [ -n "$api" ] && break
    sleep 0.1
done
[ -n "$api" ] || { echo "the sample server did not start"; cat "$out/server.out"; exit 1; }

content_location() {
    if [ -z "${PELLOMAR_STALE:-}" ]; then
        echo '        location /files/ { }'
        return
    fi
    cat <<STALE
        location /files/ {
            error_page 418 = @fresh;
            if (\$arg_md5 != "") { return 418; }
            root $PELLOMAR_STALE;
            try_files \$uri @fresh;
        }
        location @fresh { }
STALE
}

# nginx takes no port 0: try ports above 20000 until one is free.
write_config() {
    cat >"$out/nginx/nginx.conf" <<CONF
daemon off;
worker_processes 1;
user $(id -un);
pid $out/nginx/nginx.pid;
error_log $out/nginx/error.log;
events { worker_connections 256; }
http {
    types {
        application/json json; text/html html; text/css css; application/javascript js; image/png png;
        image/jpeg jpg; image/svg+xml svg; audio/mpeg mp3; audio/wav wav; video/mp4 mp4; application/zip zip;
        text/plain txt srt lrc;
    }
    default_type application/octet-stream;
    log_format deploy escape=json
        '{"method":"\$request_method","path":"\$uri","status":\$status,"upstream":"\$upstream_addr","args":"\$args"}';
    access_log $out/nginx/access.log deploy;
    client_body_temp_path $out/nginx/temp/body;
    proxy_temp_path $out/nginx/temp/proxy;
    fastcgi_temp_path $out/nginx/temp/fastcgi;
    uwsgi_temp_path $out/nginx/temp/uwsgi;
    scgi_temp_path $out/nginx/temp/scgi;
    client_max_body_size 64m;
    server {
        listen 127.0.0.1:$1;
        root $tree;
$(content_location)
        location /web/static/ { }
        location / {
            proxy_pass http://$api;
            proxy_set_header Host \$http_host;
            proxy_read_timeout 120s;
        }
    }
}
CONF
}
front=""
for i in $(seq 20); do
    port=$((20000 + ($$ * 37 + i * 1009) % 40000))
    [ $i -eq 1 ] && [ -n "${PELLOMAR_FRONT_PORT:-}" ] && port=$PELLOMAR_FRONT_PORT
    write_config $port
    rm -f "$out/nginx/nginx.pid"
    "$nginx" -p "$out/nginx/" -e "$out/nginx/error.log" -c "$out/nginx/nginx.conf" &
    npid=$!
    # The pid file is written once nginx listens; a port in use ends it.
    for _ in $(seq 50); do
        [ -s "$out/nginx/nginx.pid" ] && break
        kill -0 $npid 2>/dev/null || break
        sleep 0.1
    done
    if [ -s "$out/nginx/nginx.pid" ] && kill -0 $npid 2>/dev/null; then
        pids="$pids $npid"
        front="127.0.0.1:$port"
        break
    fi
    kill $npid 2>/dev/null || true
    wait $npid 2>/dev/null || true
done
[ -n "$front" ] || { echo "nginx did not start"; cat "$out/nginx/error.log"; exit 1; }
echo "$front" >"$out/front"

status=0
"$app" --headless --server "http://$front/" --server-log "$out/nginx/access.log" --server-log "$out/server.log" \
    --data-dir "${PELLOMAR_DEVICE:-$out/data}" --trace "$out/app.trace" "$@" --play "$scenario" || status=$?
for p in $pids; do kill -TERM $p 2>/dev/null || true; done
for p in $pids; do wait $p 2>/dev/null || true; done
trap - EXIT
[ $status -eq 0 ] || { echo "the scenario failed through nginx ($status)"; exit $status; }

# Every content file came from the tree, whole, in part or as not changed; nothing else was answered by nginx
# itself; the sample server answered no content file.
bad=$(grep -E '"path":"/(files|web/static)/' "$out/nginx/access.log" |
    grep -Ev '"status":(200|206|304),"upstream":"",' || true)
[ -z "$bad" ] || { echo "content not served from the tree:"; echo "$bad"; exit 1; }
passed=$(grep -Ev '"path":"/(files|web/static)/' "$out/nginx/access.log" | grep '"upstream":"",' || true)
[ -z "$passed" ] || { echo "answered by nginx though not in the tree:"; echo "$passed"; exit 1; }
grep -q '"path":"/files/' "$out/nginx/access.log" || { echo "no content file went through nginx"; exit 1; }
grep -q '"path":"/v[0-9]*/' "$out/server.log" || { echo "no API request reached the server"; exit 1; }
if grep -q '"path":"/\(files\|web/static\)/' "$out/server.log"; then
    echo "the sample server answered content:"; grep '"path":"/\(files\|web/static\)/' "$out/server.log"; exit 1
fi
echo "through nginx: $(grep -c '"upstream":"",' "$out/nginx/access.log") content answers from the tree," \
     "$(grep -vc '"upstream":"",' "$out/nginx/access.log") passed on"
