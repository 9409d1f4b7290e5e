# The wall's scope bar offscreen.
vantu_add_test(tst_fleetscopebar LABEL gui TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_fleetscopebar.cpp
  LIBS vantu_wall vantu_resources)
# The selection rules and marks, the count text and empty state, the bar's refresh and casting
# from the bar, with the real wall model, group control and cards over fake sessions.
vantu_add_test(tst_canvasselection LABEL gui TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_canvasselection.cpp
  LIBS vantu_wall vantu_viewtestkit)
# The rubber band and the grid hit tests offscreen.
vantu_add_test(tst_canvasmarquee LABEL gui TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_canvasmarquee.cpp
  LIBS vantu_wall vantu_viewtestkit)
# The selection on a wall of bound cards under Xvfb: Ctrl held through XTEST, a window over the
# wall, and the card widgets as hit tests.
if(NOT TARGET PkgConfig::XCB_XTEST)
  pkg_check_modules(XCB_XTEST REQUIRED IMPORTED_TARGET xcb-xtest)
endif()
vantu_add_test(tst_wallselection_x11 LABEL gl TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_wallselection_x11.cpp
    ${CMAKE_CURRENT_TEST_FOLDER}/wallfixture.h
  LIBS vantu_wall vantu_viewtestkit PkgConfig::XCB_XTEST)
