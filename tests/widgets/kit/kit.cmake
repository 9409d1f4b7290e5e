# The kit's controls, the window move and resize controller and the frameless window base.
vantu_add_test(tst_kitcontrols LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_kitcontrols.cpp
  LIBS vantu_widgets
  TIMEOUT 60)
vantu_add_test(tst_wincontrol LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_wincontrol.cpp
  LIBS vantu_widgets
  TIMEOUT 60)
vantu_add_test(tst_vxwin2 LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_vxwin2.cpp ${CMAKE_CURRENT_TEST_FOLDER}/memorystore.h
  LIBS vantu_widgets
  TIMEOUT 60)
