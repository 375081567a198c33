# The browser build's dependencies under the names the layer table links: SDL2 built for emscripten by
# scripts/web, nlohmann/json through a folder that holds only it, and no SQLite, curl or threads (their
# users are the desktop's own sources, left out below).
set(PIM_WEB_SDL2 "" CACHE PATH "Install prefix of SDL2 built for emscripten (scripts/web makes it)")
# Found afresh at each configure, so a build folder follows PIM_WEB_SDL2 when it moves.
unset(SDL2_DIR CACHE)
find_package(SDL2 CONFIG REQUIRED PATHS ${PIM_WEB_SDL2} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2-static)

# /usr/include as a whole would bring the host's C library; a folder of one link brings just the library.
set(pim_web_headers ${CMAKE_BINARY_DIR}/third_party_include)
file(MAKE_DIRECTORY ${pim_web_headers})
file(CREATE_LINK /usr/include/nlohmann ${pim_web_headers}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${pim_web_headers})

add_library(SQLite::SQLite3 INTERFACE IMPORTED)
add_library(pim_curl_headers INTERFACE)
add_library(Threads::Threads INTERFACE IMPORTED)
set(PIM_SOURCE_EXCLUDE_REGEX
    "/platform/(io/sqlite_[^/]*|io/player_store_folder|backend/sdl/sdl_window_open|services/curl_api|services/curl_http_client|services/sqlite_event_queue|services/service_backends_desktop|backend/sdl/sdl_audio[^/]*)\\.cpp$")

# clang 14 here has the coroutine library only under <experimental/>, which warns that it is deprecated.
target_compile_definitions(pim_options INTERFACE PIM_EXPERIMENTAL_COROUTINES)
target_compile_options(pim_options INTERFACE -Wno-deprecated-experimental-coroutine)

# Link-time optimisation: the linker sees the whole game and drops or folds what no path reaches (about
# 10 KB gzip of the program).
target_compile_options(pim_options INTERFACE -flto)
target_link_options(pim_options INTERFACE -flto)
