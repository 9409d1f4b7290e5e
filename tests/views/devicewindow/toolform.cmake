# The device window's tool strip offscreen over fake sessions: layout, one call per button, the
# volume repeat, main control, screenshots, the toast and the hover tip.
vantu_add_test(tst_toolform LABEL gui TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_toolform.cpp
  LIBS vantu_viewtestkit)
# The same strip over a real session against a fake phone on a real adb server.
vantu_add_test(tst_toolform_device LABEL device TIMEOUT 120
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_toolform_device.cpp
  LIBS vantu_views vantu_core vantu_fakephone_fleet)
