# What `cmake --install` puts where a Linux desktop looks, and the Debian package CPack makes of it
# (scripts/package): the game in bin/, its assets (authored and generated) in share/sugarblade, the
# desktop entry, the icon theme's sizes and the AppStream metadata.
set(SUGARBLADE_DESKTOP_ID "com.sugarblade.sugarblade" CACHE STRING "Desktop entry and AppStream id (reverse DNS)")
set(SUGARBLADE_HOMEPAGE "https://sugarblade.example.org/" CACHE STRING "Home page; the screenshots are under its docs/")
set(SUGARBLADE_MAINTAINER "sugarblade developers <dev@sugarblade.example.org>" CACHE STRING "Debian package maintainer")

# Installing (and CPack) builds nothing: scripts/package builds the targets the package holds, not
# the tests and benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(generated "${CMAKE_BINARY_DIR}/assets/generated")
set(share "${CMAKE_INSTALL_DATADIR}/sugarblade")

install(TARGETS sugarblade RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/assets/scene.json DESTINATION ${share})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/scene DESTINATION ${share})
# The texts in every language (the glossaries are for translators).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/lang DESTINATION ${share} FILES_MATCHING PATTERN "*.json")
install(DIRECTORY ${generated} DESTINATION ${share} PATTERN ".stamp" EXCLUDE)

foreach(size IN ITEMS 16 22 24 32 48 64 128 256 512)
  install(FILES ${generated}/icons/icon-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${SUGARBLADE_DESKTOP_ID}.png)
endforeach()

# The screenshots in docs/, as AppStream wants them: web addresses, the menu first as the default.
set(SUGARBLADE_SCREENSHOTS "")
set(shots menu "The main menu" run "A run: the blade held through a chocolate bar, crumbs flying"
          crash "The crash screen with the best score" finish "Level 1 completed: the ring of the next item filling")
set(type " type=\"default\"")
while(shots)
  list(POP_FRONT shots name caption)
  string(APPEND SUGARBLADE_SCREENSHOTS "    <screenshot${type}>\n      <caption>${caption}</caption>\n"
         "      <image>${SUGARBLADE_HOMEPAGE}docs/${name}.png</image>\n    </screenshot>\n")
  set(type "")
endwhile()
configure_file(${CMAKE_SOURCE_DIR}/packaging/sugarblade.desktop.in ${CMAKE_BINARY_DIR}/packaging/${SUGARBLADE_DESKTOP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/metainfo.xml.in ${CMAKE_BINARY_DIR}/packaging/${SUGARBLADE_DESKTOP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${SUGARBLADE_DESKTOP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${SUGARBLADE_DESKTOP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian wants the copyright and a compressed changelog in the package's doc folder.
set(doc "${CMAKE_INSTALL_DATADIR}/doc/sugarblade")
# The copyright of the game, then those of the font packages the UI fonts were copied from.
file(READ ${CMAKE_SOURCE_DIR}/packaging/copyright copyright)
foreach(package IN ITEMS fonts-comfortaa fonts-dejavu-core fonts-wqy-microhei)
  if(EXISTS /usr/share/doc/${package}/copyright)
    file(READ /usr/share/doc/${package}/copyright text)
    string(APPEND copyright "\n--- ${package} ---\n\n${text}")
  endif()
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/packaging/copyright "${copyright}")
install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright DESTINATION ${doc})
set(changelog "${CMAKE_BINARY_DIR}/packaging/changelog.gz")
add_custom_command(
  OUTPUT ${changelog}
  COMMAND gzip -n -9 -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${changelog}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
set(manual "${CMAKE_BINARY_DIR}/packaging/sugarblade.6.gz")
add_custom_command(
  OUTPUT ${manual}
  COMMAND gzip -n -9 -c ${CMAKE_SOURCE_DIR}/packaging/sugarblade.6 > ${manual}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/sugarblade.6)
add_custom_target(sb_package_docs ALL DEPENDS ${changelog} ${manual})
install(FILES ${changelog} DESTINATION ${doc})
install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "sugarblade")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${SUGARBLADE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-touch 3D arcade game: slice the sweets, miss the walls")
set(CPACK_PACKAGE_DESCRIPTION "A knife climbs a course of sweets generated just ahead of it. Hold the screen,\nthe mouse button, Space or a gamepad's A button to lower the blade and slice;\nlet go to lift it clear of the walls. One wall touch throws sparks, the second\nwrecks the knife.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SUGARBLADE_HOMEPAGE}")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_SOURCE_DIR}/packaging/DebianLayout.cmake")
include(CPack)
