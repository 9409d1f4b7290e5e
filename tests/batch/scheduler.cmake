# The device operation scheduler, with bodies held by latches.
vantu_add_test(tst_deviceoperationscheduler LABEL unit
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_deviceoperationscheduler.cpp
  LIBS vantu_batch TIMEOUT 60)
