# The session manager and the device session.
vantu_add_test(tst_devicemanage LABEL unit TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_devicemanage.cpp ${CMAKE_CURRENT_TEST_FOLDER}/fakesession.h
  LIBS vantu_core)
