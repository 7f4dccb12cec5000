#!/bin/sh
# Builds the picture check's fuzz target in build-fuzz and runs it for the given number of
# seconds (default 600); further arguments go to libFuzzer. New inputs go to
# build-fuzz/fuzz/corpus, crashes to build-fuzz/fuzz/achados.
# MAR_FUZZ_LEITOR=/path/to/allegro/src/bmp.c fuzzes the library's reader compiled with the
# sanitizers as well; MAR_FUZZ_BUILD names another build folder.
set -eu
SEGUNDOS=${1:-600}
if [ $# -gt 0 ]; then shift; fi
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${MAR_FUZZ_BUILD:-$RAIZ/build-fuzz}

CXX=clang++ CC=clang cmake -S "$RAIZ" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMAR_ABERTO_FUZZ=ON -DMAR_ABERTO_TESTS=OFF -DMAR_ABERTO_FUZZ_LEITOR="${MAR_FUZZ_LEITOR:-}"
cmake --build "$BUILD" --target fuzz-verificador -j "$(nproc)"

mkdir -p "$BUILD/fuzz/corpus" "$BUILD/fuzz/achados"
cd "$BUILD/fuzz"
# A picture passed by the check may be as large as the sea's budget (5,760,000 pixels) from a few
# bytes of RLE, which the reader allocates twice over: hence the memory limit. 4 KiB inputs let
# an RLE stream take several of the game's reads past the first 1174 bytes.
exec "$BUILD/tests/fuzz/fuzz-verificador" -max_total_time="$SEGUNDOS" -max_len=4096 \
    -timeout=30 -rss_limit_mb=4096 -artifact_prefix=achados/ -print_final_stats=1 \
    "$@" corpus "$RAIZ/tests/fuzz/corpus"
