# The user-interface language: the stored choice, the system's language and the catalogue loaded.
vantu_add_test(tst_uilanguage LABEL unit
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_uilanguage.cpp
  LIBS vantu_app
  TIMEOUT 60)
