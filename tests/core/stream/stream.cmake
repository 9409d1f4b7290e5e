# The video stream: socket receive, demuxer, decoder with pacing, frame buffer.
set(stream_fixture ${CMAKE_CURRENT_TEST_FOLDER}/h264clip.cpp ${CMAKE_CURRENT_TEST_FOLDER}/h264clip.h
  ${CMAKE_CURRENT_TEST_FOLDER}/loopbackvideo.h)

vantu_add_test(tst_demuxer LABEL unit TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_demuxer.cpp ${stream_fixture}
  LIBS vantu_core)

vantu_add_test(tst_decoder LABEL unit TIMEOUT 90
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_decoder.cpp ${stream_fixture}
  LIBS vantu_core)

vantu_add_test(tst_videobuffer LABEL unit TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_videobuffer.cpp LIBS vantu_core)
