# Whole-process start-up of a windowed program on an X display: time to its window mapped
# and painted, and its resident memory (used by the programs' launch scripts in bench/).
kavox_program(bench_first_paint SOURCES ${CMAKE_SOURCE_DIR}/bench/first_paint.cpp DEPS PkgConfig::KAVOX_X11)
