# The device window offscreen over fake sessions and a sandboxed settings file; the capture
# rectangle once more at a device pixel ratio of 2.
vantu_add_test(tst_videoform LABEL gui TIMEOUT 90
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_videoform.cpp
  LIBS vantu_viewtestkit)
add_test(NAME tst_videoform_ratio2
  COMMAND $<TARGET_FILE:tst_videoform> clipRectangleIsTheVideoTimesTheRatioInset)
set_tests_properties(tst_videoform_ratio2 PROPERTIES LABELS gui TIMEOUT 60
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2;VANTU_EXPECT_RATIO=2")
# Placement on a real X server of the size the placement rules were checked for.
vantu_add_test(tst_videoform_x11 LABEL gl TIMEOUT 90 XVFB_SCREEN 1920x1040x24
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_videoform_x11.cpp
  LIBS vantu_viewtestkit)
# The window over a real session against a fake phone, on Xvfb inside the test's namespace.
vantu_add_test(tst_videoform_device LABEL device X11 TIMEOUT 120
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_videoform_device.cpp
  LIBS vantu_viewtestkit vantu_fakephone_fleet)
# The window's mouse, wheel, key, input-method and shortcut handling over a fake session.
vantu_add_test(tst_videoform_input LABEL gui TIMEOUT 90
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_videoform_input.cpp
  LIBS vantu_viewtestkit)
