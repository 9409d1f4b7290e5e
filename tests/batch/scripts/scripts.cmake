# Script runs, the script manager and the text distribution: without phones, and through a real
# adb server against fake phones that speak the shell protocol v2.
vantu_add_test(tst_scriptrunner LABEL unit
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_scriptrunner.cpp LIBS vantu_batch TIMEOUT 60
  TIMING cancelEndsTheRunningPushAndDropsTheQueue)
vantu_add_test(tst_scriptmanager LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_scriptmanager.cpp LIBS vantu_batch TIMEOUT 60)
vantu_add_test(tst_textdistribution LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_textdistribution.cpp
  LIBS vantu_batch vantu_viewtestkit TIMEOUT 60)
if(TARGET vantu_fakephone_fleet)
  vantu_add_test(tst_scriptrunner_device LABEL device
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_scriptrunner_device.cpp
    LIBS vantu_batch vantu_fakephone_fleet TIMEOUT 240
    TIMING cancelDuringASlowPush overrunAndDestructionEndThePush)
  vantu_add_test(tst_textdistribution_device LABEL device
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_textdistribution_device.cpp
    LIBS vantu_batch vantu_fakephone_fleet TIMEOUT 120)
endif()
