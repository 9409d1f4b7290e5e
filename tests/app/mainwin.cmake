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
# The workbench toolbar on the real main window: folding tools, menus, actions, drawers, theme.
vantu_add_test(tst_workbenchtoolbar LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/mainwin/tst_workbenchtoolbar.cpp
          ${CMAKE_CURRENT_TEST_FOLDER}/mainwin/toolpanelstesting.h
  LIBS vantu_app
  TIMEOUT 60)
# The task drawer over a real task center and the account drawer over a real backend client.
vantu_add_test(tst_workbenchdrawers LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/mainwin/tst_workbenchdrawers.cpp
  LIBS vantu_app
  TIMEOUT 60)
target_compile_definitions(tst_workbenchdrawers PRIVATE VANTU_VERSION="${PROJECT_VERSION}")
# The toolbar's and a drawer's background on an X server, in the light and the dark theme.
vantu_add_test(tst_workbenchtoolbarlook LABEL gl
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/mainwin/tst_workbenchtoolbarlook.cpp
  LIBS vantu_app
  TIMEOUT 60)
