# cmake -DLUPDATE=<lupdate> -DSOURCE_DIR=<repository root> -P UpdateTranslations.cmake
# Merges the translatable texts of every existing source folder into the committed catalogues.
# Run through the "translations" target; the catalogues are sources and no build step writes them.
include(${CMAKE_CURRENT_LIST_DIR}/VantuTranslations.cmake)

if(NOT LUPDATE OR NOT SOURCE_DIR)
  message(FATAL_ERROR "LUPDATE and SOURCE_DIR must be given")
endif()

set(folders)
foreach(folder ${VANTU_TRANSLATED_FOLDERS})
  if(IS_DIRECTORY ${SOURCE_DIR}/${folder})
    list(APPEND folders ${SOURCE_DIR}/${folder})
  endif()
endforeach()

set(catalogues)
foreach(language ${VANTU_UI_LANGUAGES})
  list(APPEND catalogues ${SOURCE_DIR}/resources/i18n/${language}.ts)
endforeach()

execute_process(
  COMMAND ${LUPDATE} ${VANTU_LUPDATE_OPTIONS} -source-language zh_CN -I ${SOURCE_DIR}
          ${folders} -ts ${catalogues}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed: ${result}")
endif()
