# The browser program: the game library, the renderers on WebGL 2 and the browser front end,
# linked by emscripten into beltbistro.js + beltbistro.wasm + beltbistro.data, then laid out with
# the page in ${CMAKE_BINARY_DIR}/dist (scripts/web-dist.py), which prints the bundle's weight.
#
# Packed with the program (--preload-file, under /assets): the authored content of assets/, the
# interface font's atlas baked at build time (what the program reads) and the font itself, subset
# to the characters the interface can draw, for baking the atlas when that file cannot be read.

set(BELTBISTRO_WEB_DIST "${CMAKE_BINARY_DIR}/dist")

# Debian's interpreter, whatever python3 comes first on PATH: its fontTools is the Debian package.
find_program(BELTBISTRO_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT BELTBISTRO_SYSTEM_PYTHON)
    find_program(BELTBISTRO_SYSTEM_PYTHON python3 NO_CMAKE_FIND_ROOT_PATH)
endif()
execute_process(COMMAND "${BELTBISTRO_SYSTEM_PYTHON}" -c "import fontTools.subset"
    RESULT_VARIABLE _beltbistro_fonttools OUTPUT_QUIET ERROR_QUIET)
if(NOT _beltbistro_fonttools EQUAL 0)
    message(FATAL_ERROR "Browser build: ${BELTBISTRO_SYSTEM_PYTHON} cannot import fontTools. "
        "Install the Debian package python3-fonttools (scripts/setup.sh does).")
endif()

if(NOT EXISTS "${BELTBISTRO_FONT_SOURCE}")
    message(FATAL_ERROR "Browser build: no ${BELTBISTRO_FONT_SOURCE}. "
        "Install the Debian package fonts-dejavu-core (scripts/setup.sh does).")
endif()

# Printable ASCII and the rest of Latin-1, and the symbols the font bakes (render/FontAtlas.cpp).
set(_beltbistro_unicodes "U+0020-007E,U+00A0-00FF,U+00D7,U+2022,U+2190,U+2192,U+21BA,U+21BB,U+21C4,U+2605,U+2713,U+2715,U+231B,U+23F1,U+23F8")
set(BELTBISTRO_WEB_PACK "${CMAKE_BINARY_DIR}/pack")
add_custom_command(
    OUTPUT "${BELTBISTRO_WEB_PACK}/font.ttf"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${BELTBISTRO_WEB_PACK}"
    COMMAND "${BELTBISTRO_SYSTEM_PYTHON}" -m fontTools.subset "${BELTBISTRO_FONT_SOURCE}"
        "--unicodes=${_beltbistro_unicodes}" --no-hinting --desubroutinize
        --layout-features=kern --name-IDs=0,1,2,3,4,5,6
        "--output-file=${BELTBISTRO_WEB_PACK}/font.ttf"
    DEPENDS "${BELTBISTRO_FONT_SOURCE}"
    COMMENT "Subsetting the interface font for the browser"
    VERBATIM)
# The font's atlas, baked by the same tool as the desktop's, built here for this machine.
find_program(BELTBISTRO_HOST_CXX NAMES c++ g++ clang++ PATHS /usr/bin NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH)
if(NOT BELTBISTRO_HOST_CXX)
    message(FATAL_ERROR "Browser build: no C++ compiler for this machine in /usr/bin. "
        "Install the Debian package build-essential (scripts/setup.sh does).")
endif()
set(_beltbistro_atlas_tool "${CMAKE_BINARY_DIR}/host/beltbistro-font-atlas")
set(_beltbistro_atlas_tool_sources "${CMAKE_SOURCE_DIR}/tools/FontAtlasTool.cpp"
    "${CMAKE_SOURCE_DIR}/src/render/FontAtlas.cpp")
add_custom_command(
    OUTPUT "${_beltbistro_atlas_tool}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/host"
    COMMAND "${BELTBISTRO_HOST_CXX}" -std=c++20 -O2 "-I${CMAKE_SOURCE_DIR}/src"
        ${_beltbistro_atlas_tool_sources} -o "${_beltbistro_atlas_tool}"
    DEPENDS ${_beltbistro_atlas_tool_sources} "${CMAKE_SOURCE_DIR}/src/render/FontAtlas.h"
    COMMENT "Building the font atlas tool for this machine"
    VERBATIM)
add_custom_command(
    OUTPUT "${BELTBISTRO_WEB_PACK}/font.atlas"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${BELTBISTRO_WEB_PACK}"
    COMMAND "${_beltbistro_atlas_tool}" "${BELTBISTRO_FONT_SOURCE}"
        "${BELTBISTRO_WEB_PACK}/font.atlas"
    DEPENDS "${_beltbistro_atlas_tool}" "${BELTBISTRO_FONT_SOURCE}"
    COMMENT "Baking the interface font's atlas"
    VERBATIM)
file(GLOB BELTBISTRO_AUTHORED_CONTENT CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*.json")
add_custom_target(beltbistro_web_pack DEPENDS "${BELTBISTRO_WEB_PACK}/font.ttf"
    "${BELTBISTRO_WEB_PACK}/font.atlas")

file(GLOB BELTBISTRO_WEB_RENDER_SOURCES CONFIGURE_DEPENDS src/render/*.cpp)
# The offscreen context is the desktop's (GLFW); the page's canvas is the browser's surface.
list(REMOVE_ITEM BELTBISTRO_WEB_RENDER_SOURCES
    ${CMAKE_SOURCE_DIR}/src/render/OffscreenContext.cpp)
add_library(beltbistro_render STATIC ${BELTBISTRO_WEB_RENDER_SOURCES})
target_compile_options(beltbistro_render PRIVATE ${BELTBISTRO_WARNINGS})
target_link_libraries(beltbistro_render PUBLIC beltbistro_game)
target_compile_definitions(beltbistro_render PUBLIC BELTBISTRO_FONT_ATLAS="/assets/font.atlas")

add_executable(beltbistro_web
    src/app/WebMain.cpp src/app/WebFrontEnd.cpp src/app/WebOptions.cpp src/app/GameView.cpp
    src/app/AutoplayBot.cpp src/app/HeadlessRunner.cpp src/app/GameAudio.cpp)
set_target_properties(beltbistro_web PROPERTIES OUTPUT_NAME beltbistro SUFFIX ".js")
target_compile_options(beltbistro_web PRIVATE ${BELTBISTRO_WARNINGS})
target_link_libraries(beltbistro_web PRIVATE beltbistro_render)
add_dependencies(beltbistro_web beltbistro_web_pack)
target_link_options(beltbistro_web PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
    -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=UTF8ToString
    -lidbfs.js
    "--js-library=${CMAKE_SOURCE_DIR}/src/app/WebLibrary.js"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
    "--preload-file=${BELTBISTRO_WEB_PACK}/font.ttf@/assets/font.ttf"
    "--preload-file=${BELTBISTRO_WEB_PACK}/font.atlas@/assets/font.atlas")
set_property(TARGET beltbistro_web APPEND PROPERTY LINK_DEPENDS
    "${CMAKE_SOURCE_DIR}/src/app/WebLibrary.js" "${BELTBISTRO_WEB_PACK}/font.ttf"
    "${BELTBISTRO_WEB_PACK}/font.atlas"
    ${BELTBISTRO_AUTHORED_CONTENT})

# The page's icons, drawn by our own script, and the page around the program.
file(GLOB BELTBISTRO_WEB_PAGE CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/*")
set(BELTBISTRO_WEB_TOOL "${CMAKE_SOURCE_DIR}/scripts/web-dist.py")
add_custom_command(
    OUTPUT "${CMAKE_BINARY_DIR}/icons/icon-512.png"
    COMMAND "${BELTBISTRO_SYSTEM_PYTHON}" "${BELTBISTRO_WEB_TOOL}" icons "${CMAKE_BINARY_DIR}/icons"
    DEPENDS "${BELTBISTRO_WEB_TOOL}"
    COMMENT "Drawing the page's icons"
    VERBATIM)
add_custom_target(beltbistro_web_dist ALL
    COMMAND "${BELTBISTRO_SYSTEM_PYTHON}" "${BELTBISTRO_WEB_TOOL}" dist
        --program "$<TARGET_FILE_DIR:beltbistro_web>/beltbistro"
        --page "${CMAKE_SOURCE_DIR}/web" --icons "${CMAKE_BINARY_DIR}/icons"
        --out "${BELTBISTRO_WEB_DIST}"
    DEPENDS beltbistro_web "${CMAKE_BINARY_DIR}/icons/icon-512.png" ${BELTBISTRO_WEB_PAGE}
        "${BELTBISTRO_WEB_TOOL}"
    COMMENT "Laying out ${BELTBISTRO_WEB_DIST}"
    VERBATIM)
