# The wall's options pop-up and its placement, the card orientation and the device window's
# targeting.
vantu_add_test(tst_optiontop LABEL gui TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_optiontop.cpp
    ${CMAKE_CURRENT_TEST_FOLDER}/recordingstore.h
  LIBS vantu_wall)
vantu_add_test(tst_popupplacement_x11 LABEL gl TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_popupplacement_x11.cpp
    ${CMAKE_CURRENT_TEST_FOLDER}/recordingstore.h
  LIBS vantu_wall)
vantu_add_test(tst_cardorientation LABEL gl TIMEOUT 90
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_cardorientation.cpp
    ${PROJECT_SOURCE_DIR}/tests/wall/wallrig.h
  LIBS vantu_wall vantu_viewtestkit)
vantu_add_test(tst_devicewindowtargeting LABEL gui TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_devicewindowtargeting.cpp
    ${CMAKE_CURRENT_TEST_FOLDER}/recordingstore.h
  LIBS vantu_wall vantu_viewtestkit)
# End to end over fake phones on Debian's adb server, on Xvfb inside the test's namespace.
if(TARGET vantu_fakephone_fleet)
  vantu_add_test(tst_walloptions_phones LABEL device X11 TIMEOUT 180
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_walloptions_phones.cpp
      ${CMAKE_CURRENT_TEST_FOLDER}/recordingstore.h
      ${PROJECT_SOURCE_DIR}/tests/core/session/sessiontesting.h
    LIBS vantu_wall vantu_fakephone_fleet)
endif()
