# The browser build (emcmake; the "web" preset): the same libraries, built for wasm. Bullet, SDL2,
# SQLite, Ogg and Vorbis come from scripts/web's prefix (Debian's source packages built with
# emscripten); OpenAL, EGL and the OpenGL ES 3.0 headers from emscripten itself. Debian's
# header-only libraries are seen through a folder that holds only them: the system include folder
# as a whole would shadow emscripten's own C library.
set(SUGARBLADE_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "scripts/web's library prefix")
set(prefix "${SUGARBLADE_WEB_DEPS}")
# The game catches its own exceptions (a bad scene file is refused with a message).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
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
