# The CJK faces cut to the characters the catalogues use (scripts/subset_fonts.py with fonttools),
# into <build>/fonts/, where the program finds them beside itself; installed and preloaded with the
# game's content as fonts/.
find_program(HF_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(HF_CJK_COLLECTION /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc)
if(NOT EXISTS ${HF_CJK_COLLECTION})
  message(FATAL_ERROR "${HF_CJK_COLLECTION} is missing: scripts/deps.sh installs fonts-noto-cjk")
endif()
file(GLOB HF_CATALOGUES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/lang/*.po)
set(HF_FONTS_DIR ${CMAKE_BINARY_DIR}/fonts)
set(HF_SUBSET_FONTS ${HF_FONTS_DIR}/cjk-sc.otf ${HF_FONTS_DIR}/cjk-jp.otf)
add_custom_command(OUTPUT ${HF_SUBSET_FONTS}
  COMMAND ${HF_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/subset_fonts.py ${HF_FONTS_DIR} ${HF_CJK_COLLECTION}
          ${PROJECT_SOURCE_DIR}/data/lang
  DEPENDS ${HF_CATALOGUES} ${PROJECT_SOURCE_DIR}/scripts/subset_fonts.py VERBATIM)
add_custom_target(hoopflick_fonts ALL DEPENDS ${HF_SUBSET_FONTS})
