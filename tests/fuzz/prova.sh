#!/bin/sh
# Builds the library's BMP reader with AddressSanitizer beside the unit table of pictures and
# shows what the reader does with each: every file the check refuses for the reader's sake must
# make it fail, every good one must load clean. Needs the library's source file src/bmp.c (from
# apt-get source allegro4.4): tests/fuzz/prova.sh /path/to/allegro-4.4.3.1/src/bmp.c
set -eu
LEITOR=$1
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${MAR_FUZZ_BUILD:-$RAIZ/build-fuzz-leitor}
CXX=clang++ CC=clang cmake -S "$RAIZ" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMAR_ABERTO_FUZZ=ON -DMAR_ABERTO_TESTS=OFF -DMAR_ABERTO_FUZZ_LEITOR="$LEITOR" >/dev/null
cmake --build "$BUILD" --target prova-leitor -j8 >/dev/null
exec "$BUILD/tests/fuzz/prova-leitor"
