# The file distribution window: offscreen without phones, and through a real adb server
# against fake phones.
vantu_add_test(tst_vxpush LABEL gui SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_vxpush.cpp
  LIBS vantu_batch TIMEOUT 60)
if(TARGET vantu_fakephone_fleet)
  vantu_add_test(tst_vxpush_device LABEL device
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_vxpush_device.cpp
    LIBS vantu_batch vantu_fakephone_fleet TIMEOUT 180)
endif()
