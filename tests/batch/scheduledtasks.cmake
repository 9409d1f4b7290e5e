# The list of scheduled jobs with its file, and the next-run rule.
vantu_add_test(tst_scheduledtasklist LABEL unit
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_scheduledtasklist.cpp LIBS vantu_batch TIMEOUT 60)
