# Cursor confinement and the held modifier keys: the owner rules offscreen over a recording
# tap, the X11 layer under Xvfb driven by XTEST.
vantu_add_test(tst_cursorcapture LABEL gui TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_cursorcapture.cpp
  LIBS vantu_viewtestkit)
pkg_check_modules(XCB_XTEST REQUIRED IMPORTED_TARGET xcb-xtest)
vantu_add_test(tst_platforminput_x11 LABEL gl TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_platforminput_x11.cpp
  LIBS vantu_views vantu_platform PkgConfig::XCB_XTEST)
