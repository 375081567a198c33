# The faces for Japanese, Korean and Simplified Chinese, cut at build time out of Debian's Noto Sans CJK
# (fonts-noto-cjk) to the characters the text tables use, with python3-fonttools (scripts/deps and scripts/web
# install both). PIM_FONT_DIR is where they go; the programs read them from resources/fonts.
set(PIM_NOTO_CJK /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc CACHE FILEPATH "Noto Sans CJK Bold collection")
if(NOT EXISTS ${PIM_NOTO_CJK})
  message(FATAL_ERROR "${PIM_NOTO_CJK} is missing: install Debian's fonts-noto-cjk (scripts/deps does)")
endif()
# Debian's own python, which python3-fonttools serves (another python first on the PATH may lack it).
find_program(PIM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
execute_process(COMMAND ${PIM_PYTHON3} -c "import fontTools.subset" RESULT_VARIABLE pim_fonttools OUTPUT_QUIET ERROR_QUIET)
if(NOT pim_fonttools EQUAL 0)
  message(FATAL_ERROR "${PIM_PYTHON3} can't import fontTools: install Debian's python3-fonttools (scripts/deps does)")
endif()

function(pim_cjk_fonts out_dir)
  set(tags ja ko zh-Hans names)
  set(outputs)
  foreach(tag ${tags})
    list(APPEND outputs ${out_dir}/NotoSansCJK-Bold-${tag}.otf)
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${PIM_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/fonts/subset_cjk.py --collection ${PIM_NOTO_CJK}
            --typeface ${CMAKE_SOURCE_DIR}/resources/fonts/Comfortaa-Bold.ttf --texts ${CMAKE_SOURCE_DIR}/resources/text
            --languages ${CMAKE_SOURCE_DIR}/src/platform/text/language.cpp --out ${out_dir}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/fonts/subset_cjk.py ${CMAKE_SOURCE_DIR}/resources/text/ja.txt
            ${CMAKE_SOURCE_DIR}/resources/text/ko.txt ${CMAKE_SOURCE_DIR}/resources/text/zh-Hans.txt
            ${CMAKE_SOURCE_DIR}/src/platform/text/language.cpp ${CMAKE_SOURCE_DIR}/resources/fonts/Comfortaa-Bold.ttf
    COMMENT "Cutting the Japanese, Korean and Chinese faces out of Noto Sans CJK")
  add_custom_target(pim_cjk_fonts ALL DEPENDS ${outputs})
  set(PIM_CJK_FONT_FILES ${outputs} PARENT_SCOPE)
endfunction()
