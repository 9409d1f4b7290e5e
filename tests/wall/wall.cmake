# Group control over fake sessions and offscreen cards.
vantu_add_test(tst_groupcontroller LABEL gui TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_groupcontroller.cpp
    ${CMAKE_CURRENT_TEST_FOLDER}/groupfakes.h
  LIBS vantu_wall vantu_viewtestkit)
