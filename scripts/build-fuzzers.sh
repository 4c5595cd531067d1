#!/usr/bin/env bash
# Builds every libFuzzer target with clang into build/fuzz/bin, for the short runs of ./test
# and for fuzz campaigns alike.
set -euo pipefail
cd "$(dirname "$0")/.."

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKAVOX_FUZZ=ON -DKAVOX_TESTS=OFF -DKAVOX_BENCH=OFF >/dev/null
cmake --build build/fuzz -j "$(nproc)" --target fuzzers
