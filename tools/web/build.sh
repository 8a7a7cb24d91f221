#!/usr/bin/env bash
# Builds the web bundle: installs Emscripten (and node) from Debian if missing, compiles the
# game to WebAssembly for size, and packs the page into OUT (default build/web/bundle).
#   tools/web/build.sh [OUT]        (BM_WEB_BUILD_DIR: where the code is compiled; BM_JOBS: how
#                                    many compile jobs, all cores by default)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-$root/build/web/bundle}"
code="${BM_WEB_BUILD_DIR:-$root/build/web}"

need=()
command -v emcc >/dev/null 2>&1 || need+=(emscripten)
command -v node >/dev/null 2>&1 || need+=(nodejs)
command -v cmake >/dev/null 2>&1 || need+=(cmake)
[ -f /usr/include/nlohmann/json.hpp ] || need+=(nlohmann-json3-dev)
if [ ${#need[@]} -gt 0 ]; then
  echo "build.sh: installing ${need[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${need[@]}"
fi

# Debian's Emscripten finds its node helpers here.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
emcmake cmake -S "$root/platform/web" -B "$code" -DCMAKE_BUILD_TYPE=MinSizeRel "${launcher[@]}" >/dev/null
cmake --build "$code" -j"${BM_JOBS:-$(nproc)}"
node "$root/tools/web/pack.mjs" --code "$code" --out "$out"
