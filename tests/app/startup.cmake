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
