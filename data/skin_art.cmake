# Pictures drawn as SVG and rendered at build time with rsvg-convert (Debian librsvg2-bin).
#   NAME.svg                  renders NAME.png at the size the SVG declares.
#   data-mask="FILE.png"      on the root element also renders the window-shape mask FILE.png
#                             from the same drawing: every shape black, the parts of class
#                             "backdrop" left out, on pure white (skin_mask.css).
#   data-bmp="FILE.bmp"       also writes the picture as FILE.bmp (kavox-picture-bmp), for
#                             the pictures the programs open under a fixed ".bmp" name.
#   data-gif="FILE.gif" data-frames="N" data-delay="MS"
#                             also writes the animation FILE.gif (kavox-gif-frames): frame k
#                             is the drawing with the parts of class "frame-k" shown (they are
#                             drawn with visibility="hidden"), each frame shown MS milliseconds;
#                             the three on the root element's line, as data-mask and data-bmp.
#                             NAME.png is the drawing with every frame hidden: the still.
# Each picture is rendered again only when its SVG (or the mask style) changes. Without
# rsvg-convert the build says so once and the folder goes without the art.
find_program(KAVOX_RSVG_CONVERT rsvg-convert)
if(NOT KAVOX_RSVG_CONVERT)
    message(WARNING "rsvg-convert (Debian librsvg2-bin) is not installed: skins/ goes without "
                    "the pictures drawn in SVG; scripts/deps.sh installs it")
endif()


# kavox_render_svg_folder(SOURCE_DIR TARGET_DIR OUTPUTS_VAR): renders every SVG of the
# folder into the target folder and appends the pictures to OUTPUTS_VAR.
function(kavox_render_svg_folder source_dir target_dir outputs)
    set(pictures ${${outputs}})
    if(NOT KAVOX_RSVG_CONVERT)
        set(${outputs} ${pictures} PARENT_SCOPE)
        return()
    endif()
    set(mask_style ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/skins-src/skin_mask.css)
    file(GLOB sources CONFIGURE_DEPENDS ${source_dir}/*.svg)
    foreach(source IN LISTS sources)
        # Whether a drawing gives a mask is part of the build's shape, so the file is
        # watched by the configure step as well.
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
        get_filename_component(name ${source} NAME_WE)
        set(picture ${target_dir}/${name}.png)
        add_custom_command(OUTPUT ${picture}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${target_dir}
            COMMAND ${KAVOX_RSVG_CONVERT} --format=png --output=${picture} ${source}
            DEPENDS ${source} COMMENT "Picture ${name}.png" VERBATIM)
        list(APPEND pictures ${picture})
        file(STRINGS ${source} mask_lines REGEX "data-mask=\"[^\"]+\"" LIMIT_COUNT 1)
        if(mask_lines MATCHES "data-mask=\"([^\"]+)\"")
            set(mask ${target_dir}/${CMAKE_MATCH_1})
            add_custom_command(OUTPUT ${mask}
                COMMAND ${CMAKE_COMMAND} -E make_directory ${target_dir}
                COMMAND ${KAVOX_RSVG_CONVERT} --format=png --background-color=white
                        --stylesheet=${mask_style} --output=${mask} ${source}
                DEPENDS ${source} ${mask_style} COMMENT "Mask ${CMAKE_MATCH_1}" VERBATIM)
            list(APPEND pictures ${mask})
        endif()
        file(STRINGS ${source} bmp_lines REGEX "data-bmp=\"[^\"]+\"" LIMIT_COUNT 1)
        if(bmp_lines MATCHES "data-bmp=\"([^\"]+)\"" AND TARGET kavox-picture-bmp)
            set(bmp ${target_dir}/${CMAKE_MATCH_1})
            add_custom_command(OUTPUT ${bmp}
                COMMAND kavox-picture-bmp ${picture} ${bmp}
                DEPENDS ${picture} kavox-picture-bmp COMMENT "Picture ${CMAKE_MATCH_1}" VERBATIM)
            list(APPEND pictures ${bmp})
        endif()
        kavox_render_svg_animation(${source} ${target_dir} pictures)
    endforeach()
    set(${outputs} ${pictures} PARENT_SCOPE)
endfunction()


# kavox_render_svg_animation(SOURCE TARGET_DIR OUTPUTS_VAR): the animation a drawing declares
# with data-gif, data-frames and data-delay, if it declares one. The frames are rendered into
# the build's own folder, not beside the pictures.
function(kavox_render_svg_animation source target_dir outputs)
    file(STRINGS ${source} gif_lines REGEX "data-gif=\"[^\"]+\"" LIMIT_COUNT 1)
    if(NOT gif_lines MATCHES "data-gif=\"([^\"]+)\"" OR NOT TARGET kavox-gif-frames)
        return()
    endif()
    set(gif_name ${CMAKE_MATCH_1})
    set(gif ${target_dir}/${gif_name})
    if(NOT gif_lines MATCHES "data-frames=\"([1-9][0-9]*)\"")
        message(FATAL_ERROR "${source}: data-gif without data-frames")
    endif()
    set(count ${CMAKE_MATCH_1})
    set(delay 100)
    if(gif_lines MATCHES "data-delay=\"([0-9]+)\"")
        set(delay ${CMAKE_MATCH_1})
    endif()
    get_filename_component(name ${source} NAME_WE)
    set(frame_dir ${CMAKE_CURRENT_BINARY_DIR}/svg_frames/${name})
    set(frames)
    foreach(k RANGE 1 ${count})
        set(style ${frame_dir}/frame-${k}.css)
        file(CONFIGURE OUTPUT ${style} CONTENT ".frame-${k} { visibility: visible; }\n")
        set(frame ${frame_dir}/${k}.png)
        add_custom_command(OUTPUT ${frame}
            COMMAND ${KAVOX_RSVG_CONVERT} --format=png --stylesheet=${style} --output=${frame} ${source}
            DEPENDS ${source} ${style} COMMENT "Frame ${k} of ${name}" VERBATIM)
        list(APPEND frames ${frame})
    endforeach()
    add_custom_command(OUTPUT ${gif}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${target_dir}
        COMMAND kavox-gif-frames ${gif} ${delay} ${frames}
        DEPENDS ${frames} kavox-gif-frames COMMENT "Animation ${gif_name}" VERBATIM)
    set(${outputs} ${${outputs}} ${gif} PARENT_SCOPE)
endfunction()
