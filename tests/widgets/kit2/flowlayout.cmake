# The flow layout of the button boxes and the device wall.
vantu_add_test(tst_flowlayout LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_flowlayout.cpp
  LIBS vantu_widgets
  TIMEOUT 60)
