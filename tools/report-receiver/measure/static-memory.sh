#!/usr/bin/env bash
# Measures the receiver's peak memory while it serves a large static file several times at
# once (the file is sparse, so it costs no disk), and checks each download arrived whole.
#   tools/report-receiver/measure/static-memory.sh RECEIVER_BINARY [SIZE_MB=200] [DOWNLOADS=5]
set -euo pipefail
bin="$1" size_mb="${2:-200}" downloads="${3:-5}"
dir="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$dir"' EXIT
mkdir "$dir/www"
truncate -s "${size_mb}M" "$dir/www/big.wasm"
"$bin" serve --port 0 --db "$dir/r.db" --static "$dir/www" >"$dir/out" &
pid=$!
for _ in $(seq 50); do grep -q listening "$dir/out" 2>/dev/null && break; sleep 0.1; done
port="$(sed -n 's/.*:\([0-9]*\)\/.*/\1/p' "$dir/out")"
rss_before="$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")"
for i in $(seq "$downloads"); do
  curl -s -H 'Accept-Encoding: gzip, br' -o /dev/null -w '%{size_download}\n' "http://127.0.0.1:$port/big.wasm" >"$dir/got$i" &
done
wait $(jobs -p | grep -v "^$pid$") 2>/dev/null || true
sleep 0.2
peak="$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")"
whole=0
for i in $(seq "$downloads"); do [ "$(cat "$dir/got$i")" = "$((size_mb * 1024 * 1024))" ] && whole=$((whole + 1)); done
echo "{\"fileMB\":$size_mb,\"downloads\":$downloads,\"whole\":$whole,\"peakRssKiB\":$peak,\"startRssKiB\":$rss_before}"
[ "$whole" -eq "$downloads" ]
