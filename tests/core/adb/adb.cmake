# The ADB process layer, the native ADB client and the file handler.
vantu_add_test(tst_adbpath LABEL unit SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_adbpath.cpp
  LIBS vantu_core TIMEOUT 30)
vantu_add_test(tst_adbprocess LABEL unit SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_adbprocess.cpp
  LIBS vantu_core TIMEOUT 120)
vantu_add_test(tst_childprocess LABEL unit SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_childprocess.cpp
  LIBS vantu_core TIMEOUT 60)
vantu_add_test(tst_adbworker LABEL unit SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_adbworker.cpp
  LIBS vantu_core TIMEOUT 120 TIMING destroyedWhileRunning)
vantu_add_test(tst_adbclient LABEL unit SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_adbclient.cpp
  LIBS vantu_core Qt5::Network TIMEOUT 120)
vantu_add_test(tst_filehandler LABEL unit SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_filehandler.cpp
  LIBS vantu_core TIMEOUT 60)
vantu_add_test(tst_adbdevice LABEL device SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_adbdevice.cpp
  LIBS vantu_core vantu_fakephone_fleet Qt5::Network TIMEOUT 180
  TIMING scriptedServer killedCommand)
vantu_add_test(tst_adbreply LABEL unit SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_adbreply.cpp
  LIBS vantu_core TIMEOUT 30)
vantu_add_test(tst_backgroundadb LABEL unit
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_backgroundadb.cpp LIBS vantu_core TIMEOUT 60)
