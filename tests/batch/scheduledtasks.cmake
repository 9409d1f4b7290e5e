# The list of scheduled jobs with its file, and the next-run rule.
vantu_add_test(tst_scheduledtasklist LABEL unit
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_scheduledtasklist.cpp LIBS vantu_batch TIMEOUT 60)
# Handing the due runs to the console (waiting while it is busy), the text distribution and the
# script run.
vantu_add_test(tst_scheduledrundispatcher LABEL unit
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_scheduledrundispatcher.cpp LIBS vantu_batch TIMEOUT 60)
