# The device card and its bound observer, offscreen over the view test kit.
vantu_add_test(tst_videoview LABEL gui TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_videoview.cpp
  LIBS vantu_viewtestkit)
# The cards drawing real pictures under Xvfb.
vantu_add_test(tst_videoview_x11 LABEL gl TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_videoview_x11.cpp
  LIBS vantu_viewtestkit)
