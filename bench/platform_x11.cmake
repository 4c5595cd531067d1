# Presenting a back buffer to a private Xvfb, through shared memory and through plain
# image requests; skipped when Xvfb is not installed.
kavox_program(bench_platform_x11
    SOURCES ${CMAKE_SOURCE_DIR}/bench/platform_x11_bench.cpp
    DEPS kavox_test_xvfb kavox_platform_backend_x11 benchmark::benchmark)
