# The sidebar's actions: selection, filters, row clicks and menus, the group buttons, the
# ticked-phone menu and clearing the offline history, over the real group control, wall and
# casting with fake sessions.
set(sideacts_folder ${CMAKE_CURRENT_TEST_FOLDER})
vantu_add_test(tst_sidebaractions LABEL gui TIMEOUT 60
  SOURCES ${sideacts_folder}/tst_sidebaractions.cpp ${sideacts_folder}/sidebarrig.h
  LIBS vantu_roster vantu_wall vantu_viewtestkit)
vantu_add_test(tst_groupactions LABEL gui TIMEOUT 60
  SOURCES ${sideacts_folder}/tst_groupactions.cpp ${sideacts_folder}/sidebarrig.h
  LIBS vantu_roster vantu_wall vantu_viewtestkit)
