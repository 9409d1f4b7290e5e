# The task center and its history file.
vantu_add_test(tst_taskcenter LABEL unit SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_taskcenter.cpp
  LIBS vantu_batch TIMEOUT 60 TIMING batchesRunningUpdates)
vantu_add_test(tst_taskhistory LABEL unit SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_taskhistory.cpp
  LIBS vantu_batch TIMEOUT 60)
# The history file across real quits and restarts of the process-wide task center.
vantu_add_test(tst_taskhistory_restart LABEL unit
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_taskhistory_restart.cpp LIBS vantu_batch TIMEOUT 60)
