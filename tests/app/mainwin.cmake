# The title bar's move, restore and double click, and the sidebar switch, offscreen.
vantu_add_test(tst_workbenchtitlebar LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/mainwin/tst_workbenchtitlebar.cpp
  LIBS vantu_app
  TIMEOUT 60)
# The main window's tree, settings, sidebar and shortcuts on an X server, with a real drag.
vantu_add_test(tst_mainwinframe LABEL gl
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/mainwin/tst_mainwinframe.cpp
  LIBS vantu_app
  TIMEOUT 120)
