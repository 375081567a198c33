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
if(PIM_FUZZ)
  # Every library carries coverage for the fuzzer; undefined behaviour stops the run like a crash.
  target_compile_options(pim_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                                               -fno-sanitize-recover=all)
  target_link_options(pim_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(pim_options INTERFACE ${CMAKE_SOURCE_DIR}/src)

# pim_glob_library(NAME DIR [DEPS...]): a static library of every .cpp under DIR.
function(pim_glob_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC pim_options ${ARGN})
endfunction()
