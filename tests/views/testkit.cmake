# The view test kit itself: its fakes keep the session's observer rules (checked against the
# real session too), the installed manager, the pacer, the pictures and the settings sandbox.
vantu_add_test(tst_viewtestkit LABEL gui TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_viewtestkit.cpp
  LIBS vantu_viewtestkit)
