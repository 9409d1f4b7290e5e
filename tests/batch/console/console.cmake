# The ADB command console: its runs against fake phones (two of them with shell_v2), the
# device-control presets, and its window.
if(TARGET vantu_fakephone_fleet)
  vantu_add_test(tst_adbconsole_device LABEL device
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_adbconsole_device.cpp
    LIBS vantu_batch vantu_fakephone_fleet TIMEOUT 180)
endif()
vantu_add_test(tst_adbconsole LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_adbconsole.cpp LIBS vantu_batch TIMEOUT 60)
# The window under Xvfb, one screenshot per theme.
vantu_add_test(tst_adbconsole_x11 LABEL gl
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_adbconsole_x11.cpp LIBS vantu_batch TIMEOUT 60)
