# Start-up pieces: the seed files, the version shortening and the shutdown guard.
vantu_add_test(tst_startuppieces LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/startup/tst_startuppieces.cpp
  LIBS vantu_app
  TIMEOUT 60)
# The program on an X server against the stand-in service: exit codes, sign-up, second start,
# seeds and SIGTERM.
if(TARGET vantu_fakebackend)
  vantu_add_test(tst_startupprogram LABEL device X11 TIMEOUT 240
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/startup/tst_startupprogram.cpp
      ${CMAKE_CURRENT_TEST_FOLDER}/startup/programrun.h
    LIBS vantu_app vantu_fakebackend Qt5::Widgets)
  target_compile_definitions(tst_startupprogram PRIVATE VANTU_PROGRAM="$<TARGET_FILE:vantu>")
  add_dependencies(tst_startupprogram vantu)
endif()
# The reactions to the heartbeat's forced update.
vantu_add_test(tst_backendreactions LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/startup/tst_backendreactions.cpp
  LIBS vantu_app
  TIMEOUT 60)
# The start-up gate in the test process against the stand-in service.
if(TARGET vantu_fakebackend)
  vantu_add_test(tst_backendgate LABEL device TIMEOUT 60
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/startup/tst_backendgate.cpp
    LIBS vantu_app vantu_fakebackend Qt5::Widgets)
endif()
# The stand-in's demo workstation: vantu-demo-session over a fresh HOME, then the program.
if(TARGET vantu_fakebackend)
  vantu_add_test(tst_demosession LABEL device X11 TIMEOUT 120
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/startup/tst_demosession.cpp
      ${CMAKE_CURRENT_TEST_FOLDER}/startup/programrun.h
    LIBS vantu_fakebackend Qt5::Widgets)
  target_compile_definitions(tst_demosession PRIVATE VANTU_PROGRAM="$<TARGET_FILE:vantu>"
    VANTU_DEMO_SESSION="$<TARGET_FILE:vantu-demo-session>")
  add_dependencies(tst_demosession vantu vantu-demo-session)
endif()
