# The browser build's pieces: the SDL libraries built by tools/web/build-deps.sh, and the page
# (vorlo.js, vorlo.wasm, vorlo.data with the assets, index.html) in the build folder's play/.
set(VORLO_WEB_DEPS "$ENV{HOME}/.cache/vorlo-web/deps" CACHE PATH "Where tools/web/build-deps.sh put the libraries")
set(VORLO_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/assets" CACHE PATH "A desktop build's asset folder")
if(NOT EXISTS "${VORLO_WEB_DEPS}/lib/libSDL2.a")
    message(FATAL_ERROR "No browser libraries in ${VORLO_WEB_DEPS}: run tools/web/build-deps.sh")
endif()
if(NOT EXISTS "${VORLO_WEB_ASSETS}/sprites_0-hd.png")
    message(FATAL_ERROR "No built assets in ${VORLO_WEB_ASSETS}: build the desktop target 'assets' first")
endif()

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${VORLO_WEB_DEPS}/include/SDL2 ${VORLO_WEB_DEPS}/include)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${VORLO_WEB_DEPS}/lib/libSDL2_ttf.a ${VORLO_WEB_DEPS}/lib/libSDL2_mixer.a
                      ${VORLO_WEB_DEPS}/lib/libSDL2_image.a ${VORLO_WEB_DEPS}/lib/libfreetype.a
                      ${VORLO_WEB_DEPS}/lib/libSDL2.a)

# rapidjson is headers alone, the same for every target: Debian's, seen through a folder of its
# own so that no other header of the machine's reaches the browser build.
find_path(VORLO_RAPIDJSON_DIR rapidjson/document.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/web-include)
file(CREATE_LINK ${VORLO_RAPIDJSON_DIR}/rapidjson ${CMAKE_BINARY_DIR}/web-include/rapidjson SYMBOLIC)
include_directories(SYSTEM ${CMAKE_BINARY_DIR}/web-include)

# Emscripten's optimiser needs Debian's node-acorn, which a Node.js from elsewhere does not look for.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

set(VORLO_WEB_OUT ${CMAKE_BINARY_DIR}/play)

function(vorlo_web_page target)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VORLO_WEB_OUT} SUFFIX ".js")
    # One thread (no SharedArrayBuffer), the browser's fetch, IndexedDB for the saved progress, the
    # assets packed into vorlo.data under /assets.
    target_link_options(${target} PRIVATE
        -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
        -sEXPORTED_RUNTIME_METHODS=FS,ENV,addRunDependency,removeRunDependency -sENVIRONMENT=web
        --js-library=${CMAKE_SOURCE_DIR}/tools/web/sdl-needs.js -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=vorlo_sdl_needs
        "--preload-file=${VORLO_WEB_ASSETS}@/assets")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${VORLO_WEB_ASSETS}/sprites_0-hd.png)
    # The page beside the game, each file with a gzip copy for the clients that accept it: the page's
    # own files whenever they change, the game's after every link.
    set(page_outputs)
    foreach(name index.html play.js play.css)
        add_custom_command(OUTPUT ${VORLO_WEB_OUT}/${name} ${VORLO_WEB_OUT}/${name}.gz
            COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/tools/web/${name} ${VORLO_WEB_OUT}/${name}
            COMMAND gzip -9 -n -k -f ${VORLO_WEB_OUT}/${name}
            DEPENDS ${CMAKE_SOURCE_DIR}/tools/web/${name})
        list(APPEND page_outputs ${VORLO_WEB_OUT}/${name})
    endforeach()
    add_custom_target(${target}_page ALL DEPENDS ${page_outputs})
    add_dependencies(${target} ${target}_page)
    add_custom_command(TARGET ${target} POST_BUILD COMMAND gzip -9 -n -k -f vorlo.js vorlo.wasm vorlo.data
        WORKING_DIRECTORY ${VORLO_WEB_OUT})
endfunction()
