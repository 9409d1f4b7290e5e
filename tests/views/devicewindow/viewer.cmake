# The developer tool vantu-viewer against a fake phone, on Xvfb inside the test's namespace.
if(TARGET vantu-viewer)
  vantu_add_test(tst_viewer_device LABEL device X11 TIMEOUT 120
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_viewer_device.cpp
    LIBS vantu_fakephone_fleet)
  add_dependencies(tst_viewer_device vantu-viewer)
endif()
