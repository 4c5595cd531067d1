# A profile's whole-write record as programs send it to the service.
kavox_fuzzer(fuzz_profile_changes
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/profile_changes_fuzzer.cpp
    DEPS kavox_emulation)
