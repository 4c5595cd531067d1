# The device service on a private bus: a whole-configuration read as the configurator
# makes it, and the idle daemon's memory and wake-ups.
find_package(sdbus-c++ REQUIRED)
kavox_program(bench_service
    SOURCES ${CMAKE_SOURCE_DIR}/bench/service_bench.cpp
    DEPS kavox_test_private_bus kavox_device_dbus SDBusCpp::sdbus-c++ benchmark::benchmark)
