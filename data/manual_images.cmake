# The manual's pictures (Manuals/images/), taken at build time by kavox-skinview on its
# headless screen from the skins and pictures built beside the programs, in English. A main
# window is composed as the configurator composes it: its panel, the current-profile header
# where the page has one, the page, the page's tab checked, and sample values where the
# program would write its own. Without rsvg-convert the pictures would show bare panels, so
# the manual then goes without them.
set(KAVOX_MANUAL_IMAGE_DIR ${KAVOX_DATA_DIR}/Manuals/images)

# kavox_manual_image(NAME OUTPUTS_VAR SKINVIEW_ARGS...): Manuals/images/NAME.png.
function(kavox_manual_image name outputs)
    set(image ${KAVOX_MANUAL_IMAGE_DIR}/${name}.png)
    add_custom_command(OUTPUT ${image}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${KAVOX_MANUAL_IMAGE_DIR}
        COMMAND kavox-skinview ${ARGN} --lang English --out ${image}
        DEPENDS kavox-skinview ${KAVOX_MANUAL_IMAGE_INPUTS} COMMENT "Manual picture ${name}.png" VERBATIM)
    set(${outputs} ${${outputs}} ${image} PARENT_SCOPE)
endfunction()

set(manual_images)
if(TARGET kavox-skinview AND KAVOX_RSVG_CONVERT)
    set(KAVOX_MANUAL_IMAGE_INPUTS ${copied})
    set(connected --hide BITMAP_ICON_NULL --text "TEXT_DRIVERVER=Driver version 1.0.0"
                  --text "TEXT_FIRMWAREVER=Firmware version 2.1")
    set(header --with CurrentProfile.xml --text LIST_GLOBALPROFILELIST=Shooter)
    set(functions --text BUTTON_ASSNSCROLLUP=Scroll\ up --text BUTTON_ASSNRIGHTCLICK=Menu
                  --text BUTTON_ASSNSCROLLBUTTON=Universal\ scrolling --text BUTTON_ASSNSCROLLDOWN=Scroll\ down
                  --text BUTTON_ASSNBUTTONCENTERFRONT=DPI\ stage\ up --text BUTTON_ASSNLEFTCLICK=Click
                  --text BUTTON_ASSNBUTTONCENTERREAR=DPI\ stage\ down --text BUTTON_ASSNBUTTON4=Back
                  --text BUTTON_ASSNBUTTON5=Macro:\ Copy)
    # Separate X and Y and acceleration on: the page shows one of the sliders sharing a place.
    set(performance --check BUTTON_ENABLEXY --hide TEXT_DPI1 --hide SLIDER_DPI_MULTI --hide BITMAP_SLSENSTRK_XY
                    --check BUTTON_ENABLEACCELERATION --hide SLIDER_ID_ACCELDISB --hide BITMAP_SLACCLTRKDISB
                    --text TEXT_DPIVALUE1=1600 --text TEXT_DPIVALUE2=1200 --check BUTTON_RATE3
                    --text BUTTON_RATE1=125\ Hz --text BUTTON_RATE2=500\ Hz --text BUTTON_RATE3=1000\ Hz)
    kavox_manual_image(main_buttons manual_images MainPage.xml ${header}
        --with AssignButtons_Refresh.xml --check BUTTON_ASSIGNBUTTONS ${connected} ${functions})
    kavox_manual_image(main_buttons_legacy manual_images MainPage_MouseLegacy.xml ${header}
        --with AssignButtons_Legacy.xml --check BUTTON_ASSIGNBUTTONS ${connected} ${functions})
    kavox_manual_image(main_performance manual_images MainPage.xml ${header}
        --with AdjustPerformance_Refresh.xml --check BUTTON_ADJUSTPERFORMANCE ${connected} ${performance})
    kavox_manual_image(main_profiles manual_images MainPage.xml --with ManageProfiles.xml
        --check BUTTON_MANAGEPROFILES ${connected} --sample)
    kavox_manual_image(main_macros manual_images MainPage.xml --with ManageMacros.xml
        --check BUTTON_MANAGEMACROS ${connected} --text LIST_GLOBALMACROLIST=Copy --sample)
    kavox_manual_image(main_lighting manual_images MainPage.xml --with LightingMaintenance.xml
        --check BUTTON_LIGHTINGMAINTENANCE ${connected} --check SCROLL_LEDON --check GLOW_LEDON
        --text "DROPDOWN_MOUSE_COLOR=#6FE8ED")
    kavox_manual_image(popup_dpi_stages manual_images DPIStagesPopup_Refresh.xml --text TEXT_NUMSTAGES=5
        --text DPISTAGEWINDOW_01=400 --text DPISTAGEWINDOW_02=800 --text DPISTAGEWINDOW_03=1600
        --text DPISTAGEWINDOW_04=3200 --text DPISTAGEWINDOW_05=6400 --check DPISTAGEWINDOW_03
        --hide SLIDER_DPI_MULTI_X_POPUP --hide SLIDER_DPI_MULTI_Y_POPUP --hide TEXT_DPI_X --hide TEXT_DPI_Y
        --hide BITMAP_SLSENSTRK_X_POPUP --hide BITMAP_SLSENSTRK_Y_POPUP)
    kavox_manual_image(popup_single_key manual_images SingleKeyPopup.xml --check BUTTON_CHKBOX_SLCT_CTRL
        --text EDITCTRL_POPUP_SINGLEKEYENTRY=F5)
    kavox_manual_image(popup_macro manual_images SelectMacroPopup.xml --text LIST_GLOBALMACROLIST=Copy
        --check BUTTON_MACRO_PLAY_ONCE)
    kavox_manual_image(popup_no_click manual_images NoClickPopup.xml)
    kavox_manual_image(popup_no_mouse manual_images NoMousePopup.xml)
endif()
add_custom_target(kavox_manual_images ALL DEPENDS ${manual_images})
add_dependencies(kavox_manual_images kavox_runtime_folders)
