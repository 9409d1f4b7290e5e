# The wall's order model, card pool and reaper, card-size coalescer, cast start queue and watch.
vantu_add_test(tst_canvasorder LABEL unit TIMEOUT 30
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_canvasorder.cpp ${CMAKE_CURRENT_TEST_FOLDER}/wallfixture.h
  LIBS vantu_wall vantu_viewtestkit)
vantu_add_test(tst_cardpool LABEL unit TIMEOUT 30
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_cardpool.cpp LIBS vantu_wall)
vantu_add_test(tst_coalescedintchange LABEL unit TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_coalescedintchange.cpp LIBS vantu_wall
  TIMING burstGivesOneApplyAndOneCommitInTime longDragCommitsEverySecond)
vantu_add_test(tst_caststartqueue LABEL unit TIMEOUT 30
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_caststartqueue.cpp ${CMAKE_CURRENT_TEST_FOLDER}/wallfixture.h
  LIBS vantu_wall vantu_viewtestkit)
# Casting many fake phones through the queue and a real adb server.
if(TARGET vantu_fakephone_fleet)
  vantu_add_test(tst_wallcasting LABEL device TIMEOUT 180
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_wallcasting.cpp
      ${PROJECT_SOURCE_DIR}/tests/core/session/sessiontesting.h
    LIBS vantu_wall vantu_app vantu_fakephone_fleet TIMING twentyPhonesQueuedTwiceStartOnce)
endif()
vantu_add_test(tst_caststartwatch LABEL unit TIMEOUT 30
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_caststartwatch.cpp LIBS vantu_wall)
