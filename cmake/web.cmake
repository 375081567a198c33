# The browser build's dependencies: SDL2 built for emscripten by scripts/web, the header-only libraries
# through folders that hold only them, and no SQLite, curl or threads.
set(PIM_WEB_SDL2 "" CACHE PATH "Install prefix of SDL2 built for emscripten (scripts/web makes it)")
find_package(SDL2 CONFIG REQUIRED PATHS ${PIM_WEB_SDL2} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

# /usr/include as a whole would bring the host's C library; a folder of links brings just these two.
set(pim_web_headers ${CMAKE_BINARY_DIR}/third_party_include)
file(MAKE_DIRECTORY ${pim_web_headers})
file(CREATE_LINK /usr/include/nlohmann ${pim_web_headers}/nlohmann SYMBOLIC)

add_library(pim_platform_deps INTERFACE)
target_link_libraries(pim_platform_deps INTERFACE SDL2::SDL2-static)
target_include_directories(pim_platform_deps SYSTEM INTERFACE ${pim_web_headers} /usr/include/stb)
# clang 14 here has the coroutine library only under <experimental/>, which warns that it is deprecated.
target_compile_definitions(pim_platform_deps INTERFACE PIM_EXPERIMENTAL_COROUTINES)
target_compile_options(pim_platform_deps INTERFACE -Wno-deprecated-experimental-coroutine)

# The desktop's own sources: SQLite settings, its window.
set(PIM_SOURCE_EXCLUDE_REGEX "/platform/(io/sqlite_[^/]*|io/device_settings_sqlite|backend/sdl/sdl_window_open)\\.cpp$")
