# Installs the build into PREFIX and plays the installed game headless from a folder with no assets in it.
#   cmake -DBUILD_DIR=<build tree> -DPREFIX=<empty folder to install into> -P installed_game_test.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

foreach(file IN ITEMS bin/breezeway bin/zarvo-local bin/zarvo-tool share/breezeway/scenes/game.json
                      share/applications/breezeway.desktop share/icons/hicolor/256x256/apps/breezeway.png)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
file(READ ${PREFIX}/share/applications/breezeway.desktop entry)
foreach(line IN ITEMS "Type=Application" "Exec=breezeway" "Icon=breezeway")
    string(FIND "${entry}" "${line}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "the desktop entry lacks ${line}")
    endif()
endforeach()

# The build tree's assets must play no part: the game runs from an empty folder, its data there too.
set(elsewhere ${PREFIX}/elsewhere)
file(MAKE_DIRECTORY ${elsewhere})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=BW_LOCAL_SETTINGS
                        XDG_DATA_HOME=${elsewhere}/data
                        ${PREFIX}/bin/breezeway --level 0 --frames 30
                WORKING_DIRECTORY ${elsewhere}
                RESULT_VARIABLE status OUTPUT_VARIABLE result ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the installed breezeway failed (${status}): ${errors}")
endif()
string(FIND "${result}" "\"frames\":30" found)
if(found EQUAL -1)
    message(FATAL_ERROR "the installed breezeway did not play 30 frames: ${result}")
endif()
file(REMOVE_RECURSE ${PREFIX})
