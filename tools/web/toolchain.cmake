# Builds a program for the browser with emscripten, against the static wasm
# libraries that tools/web/build-deps.py installs in build/web-deps/prefix:
#   cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE=<repo>/tools/web/toolchain.cmake ...
# find_package, find_library and pkg_check_modules then find those libraries,
# never the machine's own; pkg-config is asked for static linking.

set(KELVARA_WEB_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../../build/web-deps/prefix")
cmake_path(NORMAL_PATH KELVARA_WEB_PREFIX)
if(NOT EXISTS "${KELVARA_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${KELVARA_WEB_PREFIX}: run tools/web/build-deps.py first")
endif()

find_program(KELVARA_EMCC emcc REQUIRED)
file(REAL_PATH "${KELVARA_EMCC}" _kelvara_emcc)
cmake_path(GET _kelvara_emcc PARENT_PATH _kelvara_emscripten_root)
include("${_kelvara_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")

list(APPEND CMAKE_FIND_ROOT_PATH "${KELVARA_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${KELVARA_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_ARGN --static)

# Configure checks that run a program run it in node; node 18 and later would
# load its wasm with fetch, which cannot read files.
find_program(KELVARA_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${KELVARA_NODE};--no-experimental-fetch")

# Linking runs emscripten's optimizer in node, which needs the acorn module of
# Debian's node packages: NODE_PATH must lead there when node does not look
# there itself (the presets in tools/web set it, and EMSDK_PYTHON too).
execute_process(COMMAND "${KELVARA_NODE}" -e "require('acorn')" RESULT_VARIABLE _kelvara_acorn
                OUTPUT_QUIET ERROR_QUIET)
if(NOT _kelvara_acorn EQUAL 0)
  message(FATAL_ERROR "node cannot find the acorn module (Debian package node-acorn); "
                      "set NODE_PATH=/usr/share/nodejs")
endif()

# Debian's emscripten breaks when it minifies a page it writes (it calls the
# minifier with a bad argument), as it does from -O1 on.
set(CMAKE_EXE_LINKER_FLAGS_INIT -sMINIFY_HTML=0)
