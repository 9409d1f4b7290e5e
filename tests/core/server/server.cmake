# The device-server start: listener, video socket, device header, device messages, launch.
vantu_add_test(tst_serversockets LABEL unit
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_serversockets.cpp LIBS vantu_core TIMEOUT 60
  TIMING headerRead)
vantu_add_test(tst_serverlaunch LABEL unit
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_serverlaunch.cpp LIBS vantu_core TIMEOUT 90
  TIMING launch)

# Against fake phones through Debian's real adb server, each test in a namespace of its own.
if(TARGET vantu_fakephone_fleet)
  vantu_add_test(tst_serverdevice LABEL device
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_serverdevice.cpp ${CMAKE_CURRENT_TEST_FOLDER}/serverrun.h
    ${CMAKE_CURRENT_TEST_FOLDER}/logwatch.h
    LIBS vantu_core vantu_fakephone_fleet TIMEOUT 180 TIMING stopDuringWait)
endif()
if(TARGET vantu_fakephone_fleet)
  vantu_add_test(tst_serverscripted LABEL device
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_serverscripted.cpp
    LIBS vantu_core vantu_fakephone_fleet TIMEOUT 90 TIMING launch)
endif()
if(TARGET vantu_fakephone_fleet)
  vantu_add_test(tst_serverfleet LABEL device
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_serverfleet.cpp ${CMAKE_CURRENT_TEST_FOLDER}/serverrun.h
    LIBS vantu_core vantu_fakephone_fleet TIMEOUT 180 TIMING permitsWaitForFailedStarts)
endif()
