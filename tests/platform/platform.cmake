# Moving a damaged file aside (every subsystem's data files go through it).
vantu_add_test(tst_damagedfile LABEL unit TIMEOUT 30
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_damagedfile.cpp LIBS vantu_platform)
