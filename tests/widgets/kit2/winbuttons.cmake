# The title-bar buttons and the shared hover tip.
vantu_add_test(tst_winbuttons LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_winbuttons.cpp
  LIBS vantu_widgets
  TIMEOUT 60)
vantu_add_test(tst_winbuttonsonx11 LABEL gl
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_winbuttonsonx11.cpp
  LIBS vantu_widgets
  TIMEOUT 90)
