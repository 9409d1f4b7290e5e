# Start-up pieces: the seed files, the version shortening and the shutdown guard.
vantu_add_test(tst_startuppieces LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/startup/tst_startuppieces.cpp
  LIBS vantu_app
  TIMEOUT 60)
