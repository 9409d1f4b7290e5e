# The fault diagnostics and scheduled-task windows, offscreen.
vantu_add_test(tst_batchdialogs LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_batchdialogs.cpp LIBS vantu_batch TIMEOUT 60)
