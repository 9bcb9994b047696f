# The browser build: emscripten, with the libraries that scripts/web built into RUBBLE_WEB_DEPS. The targets
# carry the names the native build gets from find_package and pkg-config, so the rest of the build is shared.
set(RUBBLE_WEB_DEPS "" CACHE PATH "Folder of the libraries built for the browser (scripts/web makes it)")
set(RUBBLE_WEB_OUT "${PROJECT_BINARY_DIR}/web" CACHE PATH "Folder that receives the page, the wasm and the data")
if(NOT EXISTS "${RUBBLE_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "RUBBLE_WEB_DEPS does not hold the browser libraries; build with scripts/web")
endif()
set(D "${RUBBLE_WEB_DEPS}")

# The packed files live at the root of the browser's file system.
set(RUBBLE_RESOURCE_DIR "/resources")
set(RUBBLE_FONT_FILE "/fonts/DejaVuSans.ttf")
# No mimalloc here: the sanitizer-free wasm heap is emscripten's own allocator.
set(RUBBLE_MIMALLOC OFF)

# WebAssembly SIMD, with emscripten's SSE headers: Bullet is built with these (scripts/web) and its headers then
# give btVector3 a 128-bit layout, so every file here must be built with them too. Safari has it from 16.4.
add_compile_options(-msimd128 -msse2)
add_link_options(-msimd128)
# Exceptions are caught (the JSON reader reports bad files by throwing). The HTTP client runs on fetch.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0)
# Coroutines come from libc++ 13's <experimental/coroutine> (see engine/core/StdCompat.h), which clang 14 accepts
# with a note that a later clang will not; this toolchain is fixed, so the note is left out.
add_compile_options(-Wno-deprecated-experimental-coroutine)

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${D}/include")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${D}/include")

add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE "${D}/include/bullet")
target_link_libraries(PkgConfig::BULLET INTERFACE "${D}/lib/libBulletDynamics.a" "${D}/lib/libBulletCollision.a"
                      "${D}/lib/libLinearMath.a")

# SDL2's own headers must come before emscripten's SDL 1 emulation, which also answers to <SDL.h>: a plain
# (not SYSTEM) include folder is searched first.
add_library(SDL2::SDL2 INTERFACE IMPORTED)
target_include_directories(SDL2::SDL2 INTERFACE "${D}/include/SDL2")
target_link_libraries(SDL2::SDL2 INTERFACE "${D}/lib/libSDL2.a")

add_library(rubble_web_imgui INTERFACE IMPORTED)
target_include_directories(rubble_web_imgui SYSTEM INTERFACE "${D}/include/imgui" "${D}/include/imgui/backends")
target_compile_definitions(rubble_web_imgui INTERFACE IMGUI_IMPL_OPENGL_ES3)
target_link_libraries(rubble_web_imgui INTERFACE "${D}/lib/libimgui.a" SDL2::SDL2)

add_library(rubble_web_stb INTERFACE IMPORTED)
target_include_directories(rubble_web_stb SYSTEM INTERFACE "${D}/include/stb")
target_link_libraries(rubble_web_stb INTERFACE "${D}/lib/libstb.a")

# The UI font, cut down to the characters the interface draws (the ranges app/ui/ImGuiLayer.cpp loads):
# 27 KB in place of the whole font's 740 KB in the download. Debian's python3 runs fontTools' subsetter.
find_program(RUBBLE_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(RUBBLE_WEB_FONT "${PROJECT_BINARY_DIR}/fonts/DejaVuSans.ttf")
add_custom_command(OUTPUT "${RUBBLE_WEB_FONT}"
                   COMMAND ${CMAKE_COMMAND} -E make_directory "${PROJECT_BINARY_DIR}/fonts"
                   COMMAND "${RUBBLE_DEBIAN_PYTHON}" -m fontTools.subset
                           /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
                           "--unicodes=U+0020-00FF,U+0152-0153,U+2010-2027,U+20AC,U+2605-2606" --no-hinting
                           "--output-file=${RUBBLE_WEB_FONT}"
                   DEPENDS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
                   COMMENT "Cutting the UI font down to the interface's characters" VERBATIM)
add_custom_target(rubble_web_font DEPENDS "${RUBBLE_WEB_FONT}")

# The page and what it loads: rubble.js, rubble.wasm and rubble.data (the resources and the UI font), then
# app/web/finish_build.py adds the page's own files, the service worker, the build's sizes and the
# compressed copies.
file(WRITE "${PROJECT_BINARY_DIR}/sdl2-js-functions.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

function(rubble_web_page target)
  set(web "${PROJECT_SOURCE_DIR}/app/web")
  set(page "${web}/index.html" "${web}/loader.js" "${web}/offline.js" "${web}/screen.js" "${web}/sw.js"
           "${web}/manifest.webmanifest" "${web}/icon-192.png" "${web}/icon-512.png" "${web}/finish_build.py")
  set(scripts "${web}/persistence.js" "${web}/keyboard.js" "${web}/playstate.js")
  add_dependencies(${target} rubble_web_font)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${RUBBLE_WEB_OUT}"
                        LINK_DEPENDS "${page};${scripts};${RUBBLE_WEB_FONT}")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=ccall,FS -sEXPORTED_FUNCTIONS=_main,_free
    # SDL2 is built outside emscripten's own ports, so the library functions its JavaScript calls are named
    # (in a file: the shell would take their leading $ for its own).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_BINARY_DIR}/sdl2-js-functions.json"
    -lidbfs.js "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/app/web/persistence.js"
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/app/web/keyboard.js"
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/app/web/playstate.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/resources@/resources"
    "SHELL:--preload-file ${RUBBLE_WEB_FONT}@/fonts/DejaVuSans.ttf")
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND "${RUBBLE_DEBIAN_PYTHON}" "${web}/finish_build.py" "${web}" "${RUBBLE_WEB_OUT}"
                     VERBATIM)
endfunction()
