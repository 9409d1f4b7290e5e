# The session manager and the device session.
vantu_add_test(tst_devicemanage LABEL unit TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_devicemanage.cpp ${CMAKE_CURRENT_TEST_FOLDER}/fakesession.h
  LIBS vantu_core)
# In a namespace of its own: a session that starts must never find a real adb server.
vantu_add_test(tst_device LABEL device TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_device.cpp ${CMAKE_CURRENT_TEST_FOLDER}/recordingobserver.h
    ${CMAKE_CURRENT_TEST_FOLDER}/standinadb.h
  LIBS vantu_core)
