#!/usr/bin/env bash
# Builds every libFuzzer target with clang into build/fuzz/bin, for the short runs of ./test
# and for fuzz campaigns alike.
set -euo pipefail
cd "$(dirname "$0")/.."

# Line tables are enough to read a finding's stack.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
    -DKAVOX_FUZZ=ON -DKAVOX_TESTS=OFF -DKAVOX_BENCH=OFF >/dev/null
cmake --build build/fuzz -j "$(nproc)" --target fuzzers
