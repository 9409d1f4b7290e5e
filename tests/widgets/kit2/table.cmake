# The kit's table and its row file.
vantu_add_test(tst_vxtable LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_vxtable.cpp
  LIBS vantu_widgets
  TIMEOUT 60)
