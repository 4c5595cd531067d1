# Switching the configurator's pages on the headless screen with the shipped skins: the
# processor time from a tab click to the painted page, for each page of both models.
kavox_program(bench_config_pages SOURCES ${CMAKE_SOURCE_DIR}/bench/config_pages_bench.cpp DEPS kavox_config)
target_compile_definitions(bench_config_pages PRIVATE KAVOX_DATA_DIR="${CMAKE_BINARY_DIR}/bin/")
add_dependencies(bench_config_pages kavox_runtime_folders)
