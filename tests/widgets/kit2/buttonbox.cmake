# The command files of the button boxes, and the boxes and their two windows.
vantu_add_test(tst_presetfile LABEL unit
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_presetfile.cpp
  LIBS vantu_widgets
  TIMEOUT 60)
vantu_add_test(tst_buttonbox LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_buttonbox.cpp
  LIBS vantu_widgets
  TIMEOUT 180)
