# Full read and full write of a seven-profile configuration against kavox-deviced on a
# private bus: time beyond the mandated pauses, and the bus calls each makes.
find_package(sdbus-c++ REQUIRED)
kavox_program(bench_device
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/device_bench.cpp
    DEPS kavox_test_private_bus kavox_device kavox_device_dbus kavox_platform_os SDBusCpp::sdbus-c++
        benchmark::benchmark)
