# Fault diagnostics without the window: the verdict, the report and the per-phone runs.
vantu_add_test(tst_faultdiagnosis LABEL unit
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_faultdiagnosis.cpp LIBS vantu_batch TIMEOUT 60)
# Through a real adb server, against a fake phone and a serial with no phone.
if(TARGET vantu_fakephone_fleet)
  vantu_add_test(tst_faultdiagnosis_device LABEL device
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_faultdiagnosis_device.cpp
    LIBS vantu_batch vantu_fakephone_fleet TIMEOUT 120)
endif()
