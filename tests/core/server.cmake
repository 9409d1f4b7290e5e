# The device-server start: listener, video socket, device header, device messages, launch.
vantu_add_test(tst_serversockets LABEL unit
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_serversockets.cpp LIBS vantu_core TIMEOUT 60)
vantu_add_test(tst_serverlaunch LABEL unit
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_serverlaunch.cpp LIBS vantu_core TIMEOUT 90)
