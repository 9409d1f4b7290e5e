# The sidebar's list view and row painting, and the hidden legacy table with its pager.
vantu_add_test(tst_sidebarlistview LABEL gui TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_sidebarlistview.cpp LIBS vantu_roster)
vantu_add_test(tst_sidebarrowpainting LABEL gui TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_sidebarrowpainting.cpp LIBS vantu_roster)
vantu_add_test(tst_legacydevicetable LABEL gui TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_legacydevicetable.cpp
  LIBS vantu_roster vantu_wall vantu_viewtestkit)
