# The run-time folders beside the programs: skin files (xml/), pictures (skins/), language
# tables (lang/, converted from the UTF-8 sources in lang-src/) and fonts (fonts/, taken from
# the installed Liberation, DejaVu, Inter and WenQuanYi packages; the last carries the Chinese,
# Japanese and Korean glyphs) and the user manual (Manuals/, opened by the Help button).
# Pictures are drawn as SVG in skins-src/ and rendered by skin_art.cmake. Missing sources
# leave a folder empty.
include(${CMAKE_CURRENT_LIST_DIR}/skin_art.cmake)
file(GLOB skin_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/xml/*.xml)
file(GLOB picture_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/skins/*.png ${CMAKE_CURRENT_SOURCE_DIR}/skins/*.bmp)
file(GLOB manual_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Manuals/*.html)
file(GLOB language_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/lang-src/*.txt)
# keys.txt lists the keys every table must answer; it is read by the tests, not a table.
list(FILTER language_sources EXCLUDE REGEX "/keys\\.txt$")
set(font_files)
# Inter is the brand face: the skins' FONT_KAVOXREG* fonts ask for it by name.
foreach(font IN ITEMS truetype/liberation2/LiberationSans-Regular.ttf truetype/liberation2/LiberationSans-Bold.ttf
                      truetype/liberation2/LiberationMono-Regular.ttf truetype/dejavu/DejaVuSans.ttf
                      truetype/dejavu/DejaVuSans-Bold.ttf opentype/inter/Inter-Regular.otf
                      opentype/inter/Inter-SemiBold.otf opentype/inter/Inter-Bold.otf truetype/wqy/wqy-microhei.ttc)
    if(EXISTS /usr/share/fonts/${font})
        list(APPEND font_files /usr/share/fonts/${font})
    else()
        message(STATUS "Font ${font} is not installed; fonts/ goes without it")
    endif()
endforeach()

# kavox_copy_into(FOLDER OUTPUTS_VAR FILES...): copies each file into the folder beside the
# programs and appends the copies to OUTPUTS_VAR.
function(kavox_copy_into folder outputs)
    set(targets ${${outputs}})
    foreach(source IN LISTS ARGN)
        get_filename_component(name ${source} NAME)
        set(target ${KAVOX_DATA_DIR}/${folder}/${name})
        add_custom_command(OUTPUT ${target}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${KAVOX_DATA_DIR}/${folder}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${target}
            DEPENDS ${source} VERBATIM)
        list(APPEND targets ${target})
    endforeach()
    set(${outputs} ${targets} PARENT_SCOPE)
endfunction()
set(copied)
kavox_copy_into(xml copied ${skin_files})
kavox_copy_into(skins copied ${picture_files})
kavox_render_svg_folder(${CMAKE_CURRENT_SOURCE_DIR}/skins-src ${KAVOX_DATA_DIR}/skins copied)
kavox_copy_into(fonts copied ${font_files})
kavox_copy_into(Manuals copied ${manual_files})

foreach(source IN LISTS language_sources)
    get_filename_component(name ${source} NAME_WE)
    set(table ${KAVOX_DATA_DIR}/lang/${name}.lng)
    add_custom_command(OUTPUT ${table}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${KAVOX_DATA_DIR}/lang
        COMMAND kavox-lang-table ${source} ${table}
        DEPENDS kavox-lang-table ${source}
        COMMENT "Language table ${name}" VERBATIM)
    list(APPEND copied ${table})
endforeach()
add_custom_target(kavox_runtime_folders ALL DEPENDS ${copied})
include(${CMAKE_CURRENT_LIST_DIR}/manual_images.cmake)

# Installed beside the installed programs, which find their data relative to themselves.
foreach(folder IN ITEMS xml skins lang fonts bin Manuals)
    install(DIRECTORY ${KAVOX_DATA_DIR}/${folder} DESTINATION lib/kavox OPTIONAL)
endforeach()
