# Group control over fake sessions and offscreen cards.
vantu_add_test(tst_groupcontroller LABEL gui TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_groupcontroller.cpp
    ${CMAKE_CURRENT_TEST_FOLDER}/groupfakes.h
  LIBS vantu_wall vantu_viewtestkit)
# Group control on three fake phones through a real adb server, and the probe's group mode.
if(TARGET vantu_fakephone_fleet)
  vantu_add_test(tst_group_phones LABEL device TIMEOUT 180
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_group_phones.cpp
      ${PROJECT_SOURCE_DIR}/tests/core/session/sessiontesting.h
    LIBS vantu_wall vantu_fakephone_fleet)
  add_dependencies(tst_group_phones vantu-probe)
endif()
# The wall's binding and relayout over fake sessions on a bare scroll area, cards dragged
# through XTEST.
if(NOT TARGET PkgConfig::XCB_XTEST)
  pkg_check_modules(XCB_XTEST REQUIRED IMPORTED_TARGET xcb-xtest)
endif()
vantu_add_test(tst_wallcanvas LABEL gl TIMEOUT 120
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_wallcanvas.cpp ${CMAKE_CURRENT_TEST_FOLDER}/wallfixture.h
    ${CMAKE_CURRENT_TEST_FOLDER}/wallrig.h ${PROJECT_SOURCE_DIR}/tests/support/steprunner.h
  LIBS vantu_wall vantu_viewtestkit PkgConfig::XCB_XTEST)
# The wall on eight fake phones through a real adb server, read back from screenshots.
if(TARGET vantu_fakephone_fleet)
  vantu_add_test(tst_wall_phones LABEL device X11 TIMEOUT 180
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_wall_phones.cpp ${CMAKE_CURRENT_TEST_FOLDER}/wallfixture.h
      ${PROJECT_SOURCE_DIR}/tests/core/session/sessiontesting.h
    LIBS vantu_wall vantu_fakephone_fleet)
endif()
