# Casting from the roster over fake sessions with the real wall and group control, and the
# backend device sync against the fake backend.
vantu_add_test(tst_castingcontrol LABEL gui TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_castingcontrol.cpp LIBS vantu_wall vantu_viewtestkit)
# In a namespace of its own: the client may only ever reach the stand-in on loopback.
if(TARGET vantu_fakebackend)
  vantu_add_test(tst_backenddevicesync LABEL device TIMEOUT 180
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_backenddevicesync.cpp
    LIBS vantu_roster vantu_backend vantu_app vantu_fakebackend Qt5::Network)
endif()
# Casting with the real session manager on fake phones through a real adb server.
if(TARGET vantu_fakephone_fleet)
  vantu_add_test(tst_casting_phones LABEL device TIMEOUT 180
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_casting_phones.cpp
      ${PROJECT_SOURCE_DIR}/tests/core/session/sessiontesting.h
    LIBS vantu_wall vantu_roster vantu_fakephone_fleet)
endif()
