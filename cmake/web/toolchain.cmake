# The browser build: Debian's emscripten toolchain file, with the libraries that
# scripts/web_deps.sh built into build/web-deps/prefix found before anything else.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake OPTIONAL RESULT_VARIABLE HF_EMSCRIPTEN_PLATFORM)
if(NOT HF_EMSCRIPTEN_PLATFORM)
  message(FATAL_ERROR "Debian's emscripten is missing: scripts/deps.sh --web installs it")
endif()
