# Casting from the roster over fake sessions with the real wall and group control, and the
# backend device sync against the fake backend.
vantu_add_test(tst_castingcontrol LABEL gui TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_castingcontrol.cpp LIBS vantu_wall vantu_viewtestkit)
