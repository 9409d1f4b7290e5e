# The YUV renderer draws under a real X server (Xvfb with Mesa); the keep-ratio frame needs none.
vantu_add_test(tst_yuvrenderer LABEL gl TIMEOUT 120
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_yuvrenderer.cpp
  LIBS vantu_views)
vantu_add_test(tst_yuvprogramcache LABEL gl TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_yuvprogramcache.cpp
  LIBS vantu_views)
vantu_add_test(tst_keepratiowidget LABEL gui TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_keepratiowidget.cpp
  LIBS vantu_views)
