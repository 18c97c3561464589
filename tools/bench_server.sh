#!/usr/bin/env bash
# Side-by-side speed of webnook against lighttpd, busybox httpd and Python's http.server,
# all serving the same 1 KiB file and the same 1 MiB file from one directory on loopback,
# measured with ApacheBench (ab) at one request at a time and at eight at once. The goal:
# webnook at least 1.0 of lighttpd in all four cases, printed at the end as the ratios of
# this one run.
#   tools/bench_server.sh [BUILD_DIR]   (default: build)
# Environment: REQUESTS_SMALL, REQUESTS_BIG (requests per run), REPEAT (runs per server and
# case; the median is reported, with the lowest and highest run), SERVER_CPU and CLIENT_CPU
# (the one core every server runs on and the core ab runs on; on a machine with fewer than
# four cores nothing is pinned unless both are given), BASELINE (another webnook binary, such
# as one built before a change, measured alongside as "baseline" in the same turns).
# Every server logs nowhere that costs more than webnook's log to /dev/null: lighttpd and
# busybox keep no access log, Python's log goes to /dev/null. Each server gets a warm-up run
# before measuring, and the runs of one case take turns between the servers, so that a
# change in the machine's load falls on all of them alike. Every server and ab run in a network
# namespace of their own whose loopback uses Reno, the TCP congestion control that webnook's
# listener asks for itself: under the machine's default (BBR, which paces even on loopback) the
# others would lose on large files for a reason that is not theirs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" 2>/dev/null && pwd || echo "${1:-$root/build}")
congestion=reno

if [ -z "${VANTLE_BENCH_NETNS:-}" ]; then
  "$root/tools/setup.sh" bench
  [ -x "$build/webnook" ] || "$root/tools/build.sh" "$build"
  # Again, in a new network namespace (as root, or as a user mapped to root in a user
  # namespace of its own).
  VANTLE_BENCH_NETNS=1 exec unshare --net --map-root-user -- "$0" "$build"
fi
# The namespace's own loopback and its default congestion control.
ip link set lo up
echo "$congestion" > /proc/sys/net/ipv4/tcp_congestion_control
small_requests=${REQUESTS_SMALL:-5000}
big_requests=${REQUESTS_BIG:-2000}
repeat=${REPEAT:-5}
server_pin=() client_pin=()
if [ -n "${SERVER_CPU:-}${CLIENT_CPU:-}" ] || [ "$(nproc)" -ge 4 ]; then
  server_pin=(taskset -c "${SERVER_CPU:-2}")
  client_pin=(taskset -c "${CLIENT_CPU:-3}")
fi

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
# Starts webnook from BINARY as server NAME, serving the site from DIR (its configuration's home).
start_webnook() {
  local name=$1 binary=$2 dir=$3
  ports[$name]=$(free_port)
  cat > "$dir/webnook.yml" <<YML
--- # mockYAML:0.1
Port: ${ports[$name]}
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
  (cd "$dir" && exec "${server_pin[@]}" "$binary" > /dev/null) &
  pids+=($!)
}
start_webnook webnook "$build/webnook" "$site"
servers=(webnook)
if [ -n "${BASELINE:-}" ]; then
  mkdir "$work/baseline"
  ln "$site/small.txt" "$site/big.bin" "$work/baseline/"
  start_webnook baseline "$(realpath "$BASELINE")" "$work/baseline"
  servers+=(baseline)
fi

ports[lighttpd]=$(free_port)
cat > "$work/lighttpd.conf" <<CONF
server.document-root = "$site"
server.bind = "127.0.0.1"
server.port = ${ports[lighttpd]}
server.errorlog = "$work/lighttpd.log"
mimetype.assign = (".txt" => "text/plain", ".bin" => "application/octet-stream")
CONF
"${server_pin[@]}" lighttpd -D -f "$work/lighttpd.conf" &
pids+=($!)

ports[busybox]=$(free_port)
"${server_pin[@]}" busybox httpd -f -p "127.0.0.1:${ports[busybox]}" -h "$site" &
pids+=($!)

ports[python]=$(free_port)
"${server_pin[@]}" python3 -m http.server "${ports[python]}" --bind 127.0.0.1 --directory "$site" > /dev/null 2>&1 &
pids+=($!)

servers+=(lighttpd busybox python)
for s in "${servers[@]}"; do wait_port "${ports[$s]}"; done

# Prints "requests-per-second failed-or-missing" for one ab run.
measure() {
  local out complete failed rps
  out=$("${client_pin[@]}" ab -q -n "$3" -c "$2" "http://localhost:${ports[$1]}/$4" 2>&1) || true
  rps=$(sed -n 's/^Requests per second: *\([0-9.]*\).*/\1/p' <<<"$out")
  complete=$(sed -n 's/^Complete requests: *\([0-9]*\).*/\1/p' <<<"$out")
  failed=$(sed -n 's/^Failed requests: *\([0-9]*\).*/\1/p' <<<"$out")
  echo "${rps:-0} $(( $3 - ${complete:-0} + ${failed:-0} ))"
}

# The median, lowest and highest of the numbers given.
summary() {
  tr ' ' '\n' <<<"$*" | sort -g | awk '{ v[NR] = $1 }
    END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          printf "%.2f %.2f %.2f\n", m, v[1], v[NR] }'
}

for s in "${servers[@]}"; do
  for file in small.txt big.bin; do measure "$s" 1 100 "$file" > /dev/null; done
done

echo "median of $repeat runs; server pinning: ${server_pin[*]:-none}, ab: ${client_pin[*]:-none}"
echo "TCP congestion control of every server: $(cat /proc/sys/net/ipv4/tcp_congestion_control)" \
  "(a network namespace of the benchmark's own); load: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-9s %-10s %5s %12s %21s %8s %16s\n' server file at-once "requests/s" "(lowest-highest)" \
  failed "webnook/server"
goal=()
for file in small.txt big.bin; do
  requests=$small_requests
  [ "$file" = big.bin ] && requests=$big_requests
  for concurrency in 1 8; do
    declare -A rates=() failures=()
    for _ in $(seq "$repeat"); do
      for s in "${servers[@]}"; do
        read -r rate failed < <(measure "$s" "$concurrency" "$requests" "$file")
        rates[$s]="${rates[$s]:-} $rate"
        failures[$s]=$(( ${failures[$s]:-0} + failed ))
      done
    done
    declare -A median=()
    for s in "${servers[@]}"; do
      read -r mid low high < <(summary ${rates[$s]})
      median[$s]=$mid
      ratio=$(awk -v a="${median[webnook]}" -v b="$mid" 'BEGIN { printf (b > 0 ? "%.2f" : "-"), a / b }')
      printf '%-9s %-10s %5s %12s %21s %8s %16s\n' "$s" "$file" "$concurrency" "$mid" \
        "($low-$high)" "${failures[$s]}" "$ratio"
      if [ "$s" = lighttpd ]; then goal+=("$file $concurrency $ratio"); fi
    done
  done
done

echo
echo "goal: webnook at least 1.0 of lighttpd (median requests/s of this run)"
for line in "${goal[@]}"; do
  read -r file concurrency ratio <<<"$line"
  verdict=$(awk -v r="$ratio" 'BEGIN { print (r + 0 >= 1.0 ? "met" : "missed") }')
  printf '  %-10s at once %s: %s  %s\n' "$file" "$concurrency" "$ratio" "$verdict"
done
