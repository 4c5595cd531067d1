# The mouse-mat list file.
kavox_fuzzer(fuzz_mouse_mat_list
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/mouse_mat_list_fuzzer.cpp
    DEPS kavox_skin)
