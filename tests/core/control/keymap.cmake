# Key-map files and the key-map input converter.
vantu_add_test(tst_keymap LABEL unit
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_keymap.cpp LIBS vantu_core TIMEOUT 30)
vantu_add_test(tst_inputconvertgame LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_inputconvertgame.cpp ${CMAKE_CURRENT_TEST_FOLDER}/sendcapture.h
  LIBS vantu_core TIMEOUT 60 TIMING mouseMoveFinger)
