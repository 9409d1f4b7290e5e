# The settings store over config.ini and userdata.ini.
vantu_add_test(tst_config LABEL unit
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_config.cpp
  LIBS vantu_app
  TIMEOUT 60)
