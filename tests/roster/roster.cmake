# The roster files: the adb listing parser, the device list with dlist.db, the group names.
vantu_add_test(tst_adbdevicelisting LABEL unit TIMEOUT 30
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_adbdevicelisting.cpp LIBS vantu_roster)
vantu_add_test(tst_devicelist LABEL unit TIMEOUT 30
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_devicelist.cpp LIBS vantu_roster)
vantu_add_test(tst_groupmanager LABEL gui TIMEOUT 30
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_groupmanager.cpp LIBS vantu_roster)
