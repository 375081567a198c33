# Shared compile settings and small helpers for the project's targets.
add_library(pim_options INTERFACE)
target_compile_options(pim_options INTERFACE -Wall -Wextra -Wpedantic)
if(PIM_WERROR)
  target_compile_options(pim_options INTERFACE -Werror)
endif()
if(PIM_SANITIZE)
  target_compile_options(pim_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                               -fno-sanitize-recover=undefined)
  target_link_options(pim_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(pim_options INTERFACE ${CMAKE_SOURCE_DIR}/src)

# pim_glob_library(NAME DIR [DEPS...]): a static library of every .cpp under DIR that this build compiles
# (PIM_SOURCE_EXCLUDE_REGEX names the others).
function(pim_glob_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(PIM_SOURCE_EXCLUDE_REGEX)
    list(FILTER sources EXCLUDE REGEX "${PIM_SOURCE_EXCLUDE_REGEX}")
  endif()
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC pim_options ${ARGN})
endfunction()
