#!/usr/bin/env bash
# Side-by-side speed of webnook against lighttpd, busybox httpd and Python's http.server,
# all serving the same small file and the same 1 MiB file from one directory on loopback,
# measured with ApacheBench (ab) at one request at a time and at eight at once.
#   tools/bench_server.sh [BUILD_DIR]   (default: build; REQUESTS_SMALL, REQUESTS_BIG override
#   the request counts)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" 2>/dev/null && pwd || echo "${1:-$root/build}")
small_requests=${REQUESTS_SMALL:-5000}
big_requests=${REQUESTS_BIG:-500}

"$root/tools/setup.sh" bench
[ -x "$build/webnook" ] || "$root/tools/build.sh" "$build"

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

site=$work/site
mkdir -p "$site"
head -c 1024 /dev/urandom | base64 -w 76 | head -c 1024 > "$site/small.txt"
head -c 1048576 /dev/urandom > "$site/big.bin"

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
wait_port() {
  for _ in $(seq 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return 0
    sleep 0.1
  done
  echo "nothing listens on port $1" >&2
  return 1
}

declare -A ports
ports[webnook]=$(free_port)
cat > "$site/webnook.yml" <<YML
--- # mockYAML:0.1
Port: ${ports[webnook]}
Uptime: 3600
DenyExternal: 1
EnableYamlResponser: 1
EnableRcResponser: 1
RcSeparator: " "
EnableCgiResponser: 1
CgiSuffix:
	- cgi
DirectoryIndex:
	- index.html
ContentType:
	txt: text/plain
	bin: application/octet-stream
WindowsBrowserChain:
	Enable: 0
	Browser: none
	File: index.html
YML
(cd "$site" && exec "$build/webnook" > /dev/null) &
pids+=($!)

ports[lighttpd]=$(free_port)
cat > "$work/lighttpd.conf" <<CONF
server.document-root = "$site"
server.bind = "127.0.0.1"
server.port = ${ports[lighttpd]}
server.errorlog = "$work/lighttpd.log"
mimetype.assign = (".txt" => "text/plain", ".bin" => "application/octet-stream")
CONF
lighttpd -D -f "$work/lighttpd.conf" &
pids+=($!)

ports[busybox]=$(free_port)
busybox httpd -f -p "127.0.0.1:${ports[busybox]}" -h "$site" &
pids+=($!)

ports[python]=$(free_port)
python3 -m http.server "${ports[python]}" --bind 127.0.0.1 --directory "$site" > /dev/null 2>&1 &
pids+=($!)

servers=(webnook lighttpd busybox python)
for s in "${servers[@]}"; do wait_port "${ports[$s]}"; done

# Prints "requests-per-second failed-or-missing" for one ab run.
measure() {
  local out complete failed rps
  out=$(ab -q -n "$3" -c "$2" "http://localhost:${ports[$1]}/$4" 2>&1) || true
  rps=$(sed -n 's/^Requests per second: *\([0-9.]*\).*/\1/p' <<<"$out")
  complete=$(sed -n 's/^Complete requests: *\([0-9]*\).*/\1/p' <<<"$out")
  failed=$(sed -n 's/^Failed requests: *\([0-9]*\).*/\1/p' <<<"$out")
  echo "${rps:-0} $(( $3 - ${complete:-0} + ${failed:-0} ))"
}

printf '%-9s %-10s %5s %12s %8s %16s\n' server file at-once "requests/s" failed "webnook/server"
for file in small.txt big.bin; do
  requests=$small_requests
  [ "$file" = big.bin ] && requests=$big_requests
  for concurrency in 1 8; do
    declare -A rps=()
    for s in "${servers[@]}"; do
      read -r rate failed < <(measure "$s" "$concurrency" "$requests" "$file")
      rps[$s]=$rate
      ratio=$(awk -v a="${rps[webnook]}" -v b="$rate" 'BEGIN { printf (b > 0 ? "%.2f" : "-"), a / b }')
      printf '%-9s %-10s %5s %12s %8s %16s\n' "$s" "$file" "$concurrency" "$rate" "$failed" "$ratio"
    done
  done
done
