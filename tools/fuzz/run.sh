#!/bin/sh
# Builds the libFuzzer targets with clang (address and undefined sanitizers) and runs each
# for SECONDS, seeded from tools/fuzz/seeds and the game's content files.
#   tools/fuzz/run.sh [SECONDS] [BUILD_DIR]     short run: tools/fuzz/run.sh 5
#   long run:                                    tools/fuzz/run.sh 600
# Exit status: 0 no crash, 1 a crash (its input is kept in BUILD_DIR/artifacts), 77 skipped.
set -u
SECONDS_EACH=${1:-5}
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${2:-$ROOT/build/fuzz}
CXX_CLANG=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$CXX_CLANG" ]; then
    echo "fuzz: clang++ not found (apt-get install clang libclang-rt-14-dev); fuzzing skipped"
    exit 77
fi
# libFuzzer's runtime comes in a package of its own.
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
    "$CXX_CLANG" -x c++ -fsanitize=fuzzer -o /dev/null - 2>/dev/null; then
    echo "fuzz: clang cannot link libFuzzer (apt-get install libclang-rt-14-dev); fuzzing skipped"
    exit 77
fi
mkdir -p "$BUILD"
cmake -S "$ROOT/tools/fuzz" -B "$BUILD" -DCMAKE_CXX_COMPILER="$CXX_CLANG" >"$BUILD/configure.log" 2>&1 ||
    { cat "$BUILD/configure.log"; exit 1; }
cmake --build "$BUILD" -j"$(nproc)" >"$BUILD/build.log" 2>&1 || { tail -50 "$BUILD/build.log"; exit 1; }

mkdir -p "$BUILD/artifacts"
status=0
for t in saverecord storefile settings content driver; do
    # Short runs start from the seeds alone each time; long runs grow a corpus of their own.
    if [ "$SECONDS_EACH" -le 30 ]; then
        corpus="$BUILD/corpus-short/$t"
        rm -rf "$corpus"
    else
        corpus="$BUILD/corpus/$t"
    fi
    mkdir -p "$corpus"
    [ -d "$ROOT/tools/fuzz/seeds/$t" ] && cp "$ROOT/tools/fuzz/seeds/$t"/* "$corpus/"
    if [ "$t" = content ]; then
        # The game's own files, each behind the byte that picks the file it replaces.
        i=0
        for f in scenes/Title.json scenes/End.json templates/zoom.json manifest.json sounds.json \
                 assets/ItemDataBase.json settings.json sounds_by_hand.json; do
            printf "\\$(printf '%03o' $i)" | cat - "$ROOT/content/$f" >"$corpus/seed$i"
            i=$((i + 1))
        done
    fi
    if [ "$t" = settings ]; then cp "$ROOT/content/settings.json" "$corpus/defaults.json"; fi
    echo "fuzz: $t for ${SECONDS_EACH}s"
    if ! (cd "$BUILD" && ASAN_OPTIONS=detect_leaks=1 "./fuzz_$t" -max_total_time="$SECONDS_EACH" -seed=1 \
            -timeout=20 -rss_limit_mb=4096 -max_len=65536 -print_final_stats=1 \
            -artifact_prefix="$BUILD/artifacts/$t-" "$corpus" >"$BUILD/$t.log" 2>&1); then
        echo "fuzz: $t found a crash:"
        tail -40 "$BUILD/$t.log"
        status=1
    else
        grep -E "stat::number_of_executed_units|cov:" "$BUILD/$t.log" | tail -2
    fi
done
exit $status
