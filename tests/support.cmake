# Test helpers shared by the tests and the benchmarks, compiled once: a private session bus
# with the build tree's device service, and a private Xvfb.
find_package(sdbus-c++ REQUIRED)
add_library(kavox_test_private_bus STATIC ${CMAKE_SOURCE_DIR}/tests/device/dbus/private_bus.cpp)
target_include_directories(kavox_test_private_bus PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(kavox_test_private_bus PRIVATE ${KAVOX_WARNINGS})
target_compile_definitions(kavox_test_private_bus PRIVATE
    KAVOX_DBUS_SERVICE_DIR="${CMAKE_BINARY_DIR}/dbus-services"
    KAVOX_DEVICECTL="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/kavox-devicectl")
target_link_libraries(kavox_test_private_bus PUBLIC SDBusCpp::sdbus-c++)
add_dependencies(kavox_test_private_bus kavox-deviced kavox-devicectl)

add_library(kavox_test_xvfb STATIC ${CMAKE_SOURCE_DIR}/tests/platform/x11/xvfb_server.cpp)
target_include_directories(kavox_test_xvfb PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(kavox_test_xvfb PRIVATE ${KAVOX_WARNINGS})
