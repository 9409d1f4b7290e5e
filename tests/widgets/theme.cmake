# The workbench theme and the icon glyphs.
vantu_add_test(tst_workbenchtheme LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_workbenchtheme.cpp
  LIBS vantu_widgets
  TIMEOUT 60)
vantu_add_test(tst_iconhelper LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_iconhelper.cpp
  LIBS vantu_widgets
  TIMEOUT 60)
vantu_add_test(tst_themeonx11 LABEL gl
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_themeonx11.cpp
  LIBS vantu_widgets
  TIMEOUT 90)
