# The wall's scope bar offscreen.
vantu_add_test(tst_fleetscopebar LABEL gui TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_fleetscopebar.cpp
  LIBS vantu_wall vantu_resources)
