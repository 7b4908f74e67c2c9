# Run by CPack on the staged files before it makes the Debian package: Debian keeps games in
# /usr/games. The game finds its assets from there as from /usr/bin (../share/sugarblade).
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
if(NOT EXISTS "${usr}/bin/sugarblade")
  message(FATAL_ERROR "DebianLayout: no ${usr}/bin/sugarblade to move")
endif()
file(MAKE_DIRECTORY "${usr}/games")
file(RENAME "${usr}/bin/sugarblade" "${usr}/games/sugarblade")
file(GLOB left "${usr}/bin/*")
if(NOT left)
  file(REMOVE_RECURSE "${usr}/bin")
endif()
