# X window dumps read by kavox-xwd-png.
kavox_fuzzer(fuzz_xwd_image
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/xwd_image_fuzzer.cpp
    DEPS kavox_xwd_image)
target_include_directories(fuzz_xwd_image PRIVATE ${CMAKE_SOURCE_DIR})
