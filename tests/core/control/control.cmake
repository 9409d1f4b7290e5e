# Control and device messages, the controller and the plain input conversion.
vantu_add_test(tst_controlmsg LABEL unit
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_controlmsg.cpp ${CMAKE_CURRENT_TEST_FOLDER}/sendcapture.h
  LIBS vantu_core TIMEOUT 30)
vantu_add_test(tst_controller LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_controller.cpp ${CMAKE_CURRENT_TEST_FOLDER}/sendcapture.h
  LIBS vantu_core TIMEOUT 30)
vantu_add_test(tst_inputconvert LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_inputconvert.cpp ${CMAKE_CURRENT_TEST_FOLDER}/sendcapture.h
  LIBS vantu_core TIMEOUT 30)
