# Fails the build when a source file includes something its module may not use.
#
# Run as a script: cmake -DKAVOX_SOURCE_DIR=<root> -P check_layering.cmake
#
# The modules and what each may include are listed below; a module's own folder is always
# allowed. The longest matching folder names a file's module, so platform/backend/x11 has
# rules of its own apart from platform/backend. Window-system, bus, udev and keyboard
# library headers are allowed only in the modules that wrap them, so nothing above the
# platform layer can come to depend on them by accident.

cmake_minimum_required(VERSION 3.25)

# Dependencies point one way: platform <- model <- device <- skin <- config/tray; the
# service sees the platform and the device contract only.
set(PLATFORM_BASE platform/text platform/core platform/os platform/gfx)
set(PLATFORM_ALL ${PLATFORM_BASE} platform/window platform/backend)
set(rules_platform/text "")
set(rules_platform/core platform/text)
set(rules_platform/os platform/text platform/core)
set(rules_platform/gfx platform/text platform/core)
set(rules_platform/backend platform/text platform/core platform/os platform/gfx)
set(rules_platform/backend/x11 ${PLATFORM_BASE} platform/backend)
set(rules_platform/window ${PLATFORM_ALL})
set(rules_platform/demo ${PLATFORM_ALL})
set(rules_model platform/text platform/core platform/os)
set(rules_device/dbus platform/text platform/core platform/os device/contract.h)
set(rules_device ${PLATFORM_BASE} model device/contract.h)
set(rules_service platform/text platform/core platform/os device/contract.h)
set(rules_skin ${PLATFORM_ALL} model device)
set(rules_config ${PLATFORM_ALL} model device skin)
set(rules_tray ${PLATFORM_ALL} model device skin)
set(rules_tools ${PLATFORM_ALL} model device skin)
# A program's entry file chooses how it reaches the service: the bus build of the enumerator.
set(rules_tray/main.cpp ${rules_tray} tray device/dbus)
set(rules_config/main.cpp ${rules_config} config device/dbus)
set(MODULES platform/text platform/core platform/os platform/gfx platform/backend/x11
    platform/backend platform/window platform/demo model device/dbus device service skin
    config config/main.cpp tray tray/main.cpp tools)

# System headers that only their wrappers may include: header prefix and allowed modules.
set(SYSTEM_RULES
    "X11/|platform/backend/x11"
    "xcb/|platform/backend/x11"
    "xkbcommon/|platform/os,platform/backend/x11"
    "libudev.h|platform/os"
    "sdbus-c++/|platform/os,platform/window,device/dbus,service,config,tray")

# The module a path belongs to: the longest listed folder it lies in, or empty.
function(module_of path out)
    set(best "")
    foreach(module IN LISTS MODULES)
        string(LENGTH "${module}" len)
        string(SUBSTRING "${path}" 0 ${len} head)
        string(LENGTH "${best}" best_len)
        if(head STREQUAL module AND len GREATER best_len)
            string(SUBSTRING "${path}/" ${len} 1 next)
            if(next STREQUAL "/" OR next STREQUAL ".")
                set(best ${module})
            endif()
        endif()
    endforeach()
    # device/contract.h is a module of its own to its users: the service may use it alone.
    if(path STREQUAL "device/contract.h")
        set(best device/contract.h)
    endif()
    set(${out} "${best}" PARENT_SCOPE)
endfunction()

function(allowed_in module target out)
    set(allowed ${rules_${module}} ${module})
    # Whoever may use the device module may use its contract too.
    if("device" IN_LIST allowed)
        list(APPEND allowed device/contract.h)
    endif()
    if(target IN_LIST allowed)
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

set(failures "")
foreach(module IN LISTS MODULES)
    file(GLOB_RECURSE files RELATIVE ${KAVOX_SOURCE_DIR} ${KAVOX_SOURCE_DIR}/${module}/*.h
        ${KAVOX_SOURCE_DIR}/${module}/*.cpp)
    foreach(file IN LISTS files)
        module_of("${file}" owner)
        if(NOT owner STREQUAL module)
            continue()
        endif()
        file(STRINGS ${KAVOX_SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" header "${line}")
            if(line MATCHES "include[ \t]*\"")
                module_of("${header}" target)
                if(target STREQUAL "")
                    continue()
                endif()
                allowed_in(${module} ${target} ok)
                if(NOT ok)
                    list(APPEND failures "${file}: includes ${header} (${module} may not use ${target})")
                endif()
            else()
                foreach(rule IN LISTS SYSTEM_RULES)
                    string(REPLACE "|" ";" parts "${rule}")
                    list(GET parts 0 prefix)
                    list(GET parts 1 owners)
                    string(REPLACE "," ";" owners "${owners}")
                    string(LENGTH "${prefix}" len)
                    string(SUBSTRING "${header}" 0 ${len} head)
                    if(head STREQUAL prefix AND NOT module IN_LIST owners)
                        list(APPEND failures "${file}: includes <${header}> (only ${owners} may)")
                    endif()
                endforeach()
            endif()
        endforeach()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "Layering: a module includes what it may not use:\n  ${text}")
endif()
