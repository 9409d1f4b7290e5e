# The theme mode persisted in the settings files across starts.
vantu_add_test(tst_themestartup LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_themestartup.cpp
  LIBS vantu_app
  TIMEOUT 60)
