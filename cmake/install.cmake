# Installing the game as a desktop program: the binary, its content beside it
# (<prefix>/share/farmisle/content), a desktop entry, the icon drawn by the game's own art at
# 64, 128 and 256 pixels, and the AppStream metainfo.
include(GNUInstallDirs)

set(FARMISLE_APP_ID org.farmisle.FarmIsle)
set(FARMISLE_DATA_SUBDIR "${CMAKE_INSTALL_DATADIR}/farmisle")

# The program finds its content relative to itself: installed, through the path from the
# binary's folder to the data folder; in the build tree, through a link beside the binary.
file(RELATIVE_PATH FARMISLE_CONTENT_FROM_BIN "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${FARMISLE_DATA_SUBDIR}/content")
set_property(SOURCE "${CMAKE_SOURCE_DIR}/src/app/content_location.cpp" APPEND PROPERTY COMPILE_DEFINITIONS
  FARMISLE_CONTENT_FROM_BIN="${FARMISLE_CONTENT_FROM_BIN}")
file(CREATE_LINK "${CMAKE_SOURCE_DIR}/content" "${CMAKE_BINARY_DIR}/content" SYMBOLIC)

# The icon, drawn at build time.
add_executable(farmisle_icon packaging/make_icon.cpp)
target_link_libraries(farmisle_icon PRIVATE farmisle_app)
set(FARMISLE_ICON_DIR "${CMAKE_BINARY_DIR}/icon")
set(FARMISLE_ICONS "${FARMISLE_ICON_DIR}/64.png" "${FARMISLE_ICON_DIR}/128.png" "${FARMISLE_ICON_DIR}/256.png")
add_custom_command(OUTPUT ${FARMISLE_ICONS}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${FARMISLE_ICON_DIR}"
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:farmisle_icon> "${FARMISLE_ICON_DIR}"
  DEPENDS farmisle_icon
  COMMENT "Drawing the icon")
add_custom_target(farmisle_icons ALL DEPENDS ${FARMISLE_ICONS})

# The day this version (the project's VERSION) was released: set it with the version.
set(FARMISLE_RELEASE_DATE 2027-01-04)
configure_file(packaging/${FARMISLE_APP_ID}.metainfo.xml.in "${CMAKE_BINARY_DIR}/${FARMISLE_APP_ID}.metainfo.xml" @ONLY)

install(TARGETS farmisle RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY content/ DESTINATION "${FARMISLE_DATA_SUBDIR}/content")
install(FILES packaging/${FARMISLE_APP_ID}.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_BINARY_DIR}/${FARMISLE_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
foreach(size 64 128 256)
  install(FILES "${FARMISLE_ICON_DIR}/${size}.png" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
    RENAME ${FARMISLE_APP_ID}.png)
endforeach()
