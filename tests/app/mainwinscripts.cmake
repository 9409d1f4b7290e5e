# The main window's script and text tools against a fake phone, under Xvfb in the device
# namespace.
if(TARGET vantu_fakephone_fleet)
  vantu_add_test(tst_mainwinscripts LABEL device X11
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/mainwin/tst_mainwinscripts.cpp
    LIBS vantu_app vantu_fakephone_fleet TIMEOUT 180
    TIMING destroyingTheWindowDuringAPushReturnsSoon)
endif()
