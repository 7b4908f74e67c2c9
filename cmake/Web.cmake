# The browser build (emcmake; the "web" preset): the same libraries, built for wasm. Bullet, SDL2,
# SQLite, Ogg and Vorbis come from scripts/web's prefix (Debian's source packages built with
# emscripten); OpenAL, EGL and the OpenGL ES 3.0 headers from emscripten itself. Debian's
# header-only libraries are seen through a folder that holds only them: the system include folder
# as a whole would shadow emscripten's own C library.
set(SUGARBLADE_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "scripts/web's library prefix")
set(prefix "${SUGARBLADE_WEB_DEPS}")
# The game catches its own exceptions (a bad scene file is refused with a message): with
# WebAssembly's own exception handling, which costs neither JS trampolines nor code size as
# emscripten's JS-based catching does.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
if(NOT EXISTS "${prefix}/lib/libSDL2.a")
  message(FATAL_ERROR "The web libraries are missing from ${prefix}: run scripts/web")
endif()

set(web_include "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${web_include}")
foreach(dir glm nlohmann spdlog fmt CLI)
  file(CREATE_LINK "/usr/include/${dir}" "${web_include}/${dir}" SYMBOLIC)
endforeach()

function(web_target name)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBS;DEFS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${arg_LIBS}" INTERFACE_COMPILE_DEFINITIONS "${arg_DEFS}"
    INTERFACE_LINK_OPTIONS "${arg_OPTIONS}")
  # As system headers: their warnings are not ours.
  set_target_properties(${name} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${arg_INCLUDES}")
endfunction()

web_target(glm::glm INCLUDES "${web_include}" DEFS GLM_FORCE_CXX17)
web_target(fmt::fmt INCLUDES "${web_include}" DEFS FMT_HEADER_ONLY)
web_target(nlohmann_json::nlohmann_json INCLUDES "${web_include}")
web_target(spdlog::spdlog INCLUDES "${web_include}" DEFS "SPDLOG_HEADER_ONLY;SPDLOG_FMT_EXTERNAL;FMT_HEADER_ONLY")
web_target(CLI11::CLI11 INCLUDES "${web_include}")
web_target(Threads::Threads)
web_target(SDL2::SDL2 INCLUDES "${prefix}/include/SDL2" LIBS "${prefix}/lib/libSDL2.a")
web_target(SQLite::SQLite3 INCLUDES "${prefix}/include" LIBS "${prefix}/lib/libsqlite3.a")
web_target(OpenAL::OpenAL OPTIONS "-lopenal")
web_target(PkgConfig::EPOXY)
web_target(PkgConfig::EGL OPTIONS "-lEGL")
web_target(PkgConfig::VORBISFILE INCLUDES "${prefix}/include"
  LIBS "${prefix}/lib/libvorbisfile.a;${prefix}/lib/libvorbis.a;${prefix}/lib/libogg.a")
# stb's implementations, which Debian ships compiled as libstb, are compiled here.
add_library(sb_stb STATIC "${CMAKE_SOURCE_DIR}/web/StbImplementations.c")
target_include_directories(sb_stb SYSTEM PUBLIC /usr/include/stb)
target_compile_options(sb_stb PRIVATE -w)
add_library(PkgConfig::STB ALIAS sb_stb)
set(BULLET_INCLUDE_DIRS "${prefix}/include/bullet")
set(BULLET_LIBRARIES "${prefix}/lib/libBulletDynamics.a;${prefix}/lib/libBulletCollision.a;${prefix}/lib/libLinearMath.a")
set(BULLET_DEFINITIONS "")

# The unit tests that need no window, fork or threads, as wasm programs run by node. GoogleTest is
# built from Debian's source (googletest's own CMake project, without threads).
if(SUGARBLADE_TESTS)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
  foreach(lib gtest gtest_main gmock gmock_main)
    target_compile_options(${lib} PRIVATE -w)
  endforeach()
  # Node 20's own fetch gets in the way of emscripten's loader.
  find_program(SUGARBLADE_NODE NAMES node nodejs REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${SUGARBLADE_NODE};--no-experimental-fetch")
  # The tests read the source tree's assets and test data, and the generated sounds, sprites and
  # fonts, from the host (node's file system mounted at the same paths; the native build's assets
  # stand in for this build's); what they write stays in memory.
  set(SUGARBLADE_WEB_TEST_ASSETS "${CMAKE_SOURCE_DIR}/build/default/assets" CACHE PATH
      "Generated assets of a native build, read by the web build's tests")
  configure_file("${CMAKE_SOURCE_DIR}/web/test_mounts.js.in" "${CMAKE_BINARY_DIR}/test_mounts.js" @ONLY)
  set(SUGARBLADE_WEB_TEST_LINK_OPTIONS -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
      -sNODEJS_CATCH_EXIT=0 -lnodefs.js --pre-js "${CMAKE_BINARY_DIR}/test_mounts.js")
endif()
