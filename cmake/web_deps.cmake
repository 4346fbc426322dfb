# The browser build's libraries: the ones scripts/web_deps.sh built with emscripten from Debian's
# source packages (HF_WEB_DEPS/prefix), and the header-only ones from Debian's packages, seen
# through a folder of their own so that the host's /usr/include never mixes with emscripten's.
# Each becomes an imported target under the name the desktop build uses, so the engine's lists
# stay as they are.
set(HF_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH "Where scripts/web_deps.sh built the libraries")
set(HF_WEB_PREFIX "${HF_WEB_DEPS}/prefix")
foreach(lib SDL2 SDL2_mixer BulletDynamics sqlite3 freetype harfbuzz sodium)
  if(NOT EXISTS "${HF_WEB_PREFIX}/lib/lib${lib}.a")
    message(FATAL_ERROR "${HF_WEB_PREFIX}/lib/lib${lib}.a is missing: run scripts/web_deps.sh (./web does)")
  endif()
endforeach()

set(HF_WEB_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${HF_WEB_HEADERS}/GL")
foreach(dir glm nlohmann CLI stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: scripts/deps.sh --web installs it")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${HF_WEB_HEADERS}/${dir}" SYMBOLIC)
endforeach()
file(CREATE_LINK "/usr/include/GL/glcorearb.h" "${HF_WEB_HEADERS}/GL/glcorearb.h" SYMBOLIC)

function(hf_web_target name)
  cmake_parse_arguments(T "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(T_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${T_INCLUDES}")
  endif()
  if(T_LIBS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${T_LIBS}")
  endif()
  if(T_OPTIONS)
    set_target_properties(${name} PROPERTIES INTERFACE_COMPILE_OPTIONS "${T_OPTIONS}")
  endif()
endfunction()

set(P "${HF_WEB_PREFIX}")
hf_web_target(SDL2::SDL2 INCLUDES "${P}/include/SDL2" LIBS "${P}/lib/libSDL2.a")
hf_web_target(PkgConfig::SDL2_MIXER INCLUDES "${P}/include/SDL2" LIBS "${P}/lib/libSDL2_mixer.a;SDL2::SDL2")
hf_web_target(PkgConfig::BULLET INCLUDES "${P}/include/bullet"
  LIBS "${P}/lib/libBulletSoftBody.a;${P}/lib/libBulletDynamics.a;${P}/lib/libBulletCollision.a;${P}/lib/libLinearMath.a")
hf_web_target(SQLite::SQLite3 INCLUDES "${P}/include" LIBS "${P}/lib/libsqlite3.a")
hf_web_target(Freetype::Freetype INCLUDES "${P}/include/freetype2" LIBS "${P}/lib/libfreetype.a")
hf_web_target(PkgConfig::HARFBUZZ INCLUDES "${P}/include/harfbuzz" LIBS "${P}/lib/libharfbuzz.a")
hf_web_target(PkgConfig::HF_NET_SODIUM INCLUDES "${P}/include" LIBS "${P}/lib/libsodium.a")
hf_web_target(glm::glm INCLUDES "${HF_WEB_HEADERS}")
hf_web_target(nlohmann_json::nlohmann_json INCLUDES "${HF_WEB_HEADERS}")
hf_web_target(CLI11::CLI11 INCLUDES "${HF_WEB_HEADERS}")
# The GL entry points come from the browser's WebGL 2 (linked with -sUSE_WEBGL2); the header
# that names their types is the host's.
hf_web_target(OpenGL::GL INCLUDES "${HF_WEB_HEADERS}")
hf_web_target(PkgConfig::EGL)
# Nothing in the browser build uses them (the downloader is the browser's, and it decodes no
# pictures): empty, so the engine's lists need no conditions.
hf_web_target(CURL::libcurl)
hf_web_target(PNG::PNG)
hf_web_target(Threads::Threads)
set(STB_INCLUDE_DIR "${HF_WEB_HEADERS}/stb")
add_library(stb STATIC "${PROJECT_SOURCE_DIR}/cmake/web/stb_impl.c")
target_include_directories(stb PUBLIC "${HF_WEB_HEADERS}")
target_compile_options(stb PRIVATE -w)

# The coroutine header of a newer libc++, over emscripten's own (see the file).
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/cmake/web/compat")
# The engine reports I/O it cannot recover from with exceptions, caught at the top of the app.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# A routine's await hands control straight to the next coroutine (symmetric transfer), which
# clang compiles to tail calls: WebAssembly's tail-call feature (Chromium 112, Firefox 121,
# Safari 18.2 and later).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# The game's and demos' self-registering statics need whole archives; CMake does not know how
# emscripten's linker (wasm-ld) says it.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
