# The developer tool vantu-viewer against a fake phone, on Xvfb inside the test's namespace.
if(TARGET vantu-viewer)
  vantu_add_test(tst_viewer_device LABEL device X11 TIMEOUT 120
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_viewer_device.cpp
    LIBS vantu_fakephone_fleet)
  add_dependencies(tst_viewer_device vantu-viewer)
endif()
# vantu-viewer's device window and a card under a user's pointer and keys (XTEST): nothing of the
# input in its stderr by default, no touch from the window's title bar or tool strip.
if(TARGET vantu-viewer)
  pkg_check_modules(VIEWER_XCB_XTEST REQUIRED IMPORTED_TARGET xcb-xtest)
  vantu_add_test(tst_viewer_input LABEL device X11 TIMEOUT 240
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_viewer_input.cpp
    LIBS vantu_fakephone_fleet vantu_platform PkgConfig::VIEWER_XCB_XTEST)
  add_dependencies(tst_viewer_input vantu-viewer)
endif()
