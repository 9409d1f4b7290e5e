# The sidebar list: the model and its filter proxy, the rebuild, the footer and the status line.
vantu_add_test(tst_devicelistmodel LABEL unit TIMEOUT 30
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_devicelistmodel.cpp LIBS vantu_roster)
