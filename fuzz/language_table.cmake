# Language table files: UTF-16LE lines into key and text pairs, then look-ups.
kavox_fuzzer(fuzz_language_table
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/language_table_fuzzer.cpp
    DEPS kavox_skin)
