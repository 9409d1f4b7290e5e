# The roster files: the adb listing parser, the device list with dlist.db, the group names.
vantu_add_test(tst_adbdevicelisting LABEL unit TIMEOUT 30
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_adbdevicelisting.cpp LIBS vantu_roster)
vantu_add_test(tst_devicelist LABEL unit TIMEOUT 30
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_devicelist.cpp LIBS vantu_roster)
vantu_add_test(tst_groupmanager LABEL gui TIMEOUT 30
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_groupmanager.cpp LIBS vantu_roster)

# Tracking, polling and discovery against a stand-in adb.
vantu_add_test(tst_devicediscovery LABEL unit TIMEOUT 90
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_devicediscovery.cpp
    ${CMAKE_CURRENT_TEST_FOLDER}/../core/session/fakesession.h LIBS vantu_roster)
vantu_add_test(tst_devicetracking LABEL unit TIMEOUT 90
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_devicetracking.cpp LIBS vantu_roster)

# A stand-in for adb that logs every run and then runs Debian's adb.
add_executable(vantu-logging-adb ${CMAKE_CURRENT_TEST_FOLDER}/support/loggingadb_main.cpp)
target_link_libraries(vantu-logging-adb PRIVATE Qt5::Core)

# Against fake phones through a real adb server.
if(TARGET vantu_fakephone_fleet)
  vantu_add_test(tst_roster_phones LABEL device TIMEOUT 240
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_roster_phones.cpp
      ${CMAKE_CURRENT_TEST_FOLDER}/adblistingcapture.h
    LIBS vantu_roster vantu_fakephone_fleet Qt5::Network)
  target_compile_definitions(tst_roster_phones PRIVATE
    VANTU_LOGGING_ADB_PROGRAM="$<TARGET_FILE:vantu-logging-adb>")
  add_dependencies(tst_roster_phones vantu-logging-adb)
endif()
