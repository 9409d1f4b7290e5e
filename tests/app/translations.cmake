# The translation catalogues: complete, placeholders kept, and covering every text of the sources.
include(${PROJECT_SOURCE_DIR}/cmake/VantuTranslations.cmake)
vantu_add_test(tst_translations LABEL unit
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_translations.cpp
  LIBS Qt5::Core
  TIMEOUT 120)
string(JOIN "|" translated_folders ${VANTU_TRANSLATED_FOLDERS})
string(JOIN "|" lupdate_options ${VANTU_LUPDATE_OPTIONS})
string(JOIN "|" ui_languages ${VANTU_UI_LANGUAGES})
target_compile_definitions(tst_translations PRIVATE
  VANTU_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  VANTU_LUPDATE="$<TARGET_FILE:Qt5::lupdate>"
  VANTU_TRANSLATED_FOLDERS="${translated_folders}"
  VANTU_LUPDATE_OPTIONS="${lupdate_options}"
  VANTU_UI_LANGUAGES="${ui_languages}")
