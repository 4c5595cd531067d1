# Loading skin files and the language file, with a cold and a warm resource cache; and a
# slider thumb dragged along its track, timed per mouse move up to the repainted back buffer;
# a drop-down of 30 entries opened, timed up to the first frame that shows its list.
add_executable(bench_skin ${CMAKE_CURRENT_LIST_DIR}/skin_bench.cpp)
target_compile_options(bench_skin PRIVATE ${KAVOX_WARNINGS})
target_link_libraries(bench_skin PRIVATE kavox_skin benchmark::benchmark benchmark::benchmark_main)
