# The session manager and the device session.
vantu_add_test(tst_devicemanage LABEL unit TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_devicemanage.cpp ${CMAKE_CURRENT_TEST_FOLDER}/fakesession.h
  LIBS vantu_core)
# In a namespace of its own: a session that starts must never find a real adb server.
vantu_add_test(tst_device LABEL device TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_device.cpp ${CMAKE_CURRENT_TEST_FOLDER}/recordingobserver.h
    ${CMAKE_CURRENT_TEST_FOLDER}/../adb/standinadb.h
  LIBS vantu_core)

# Against fake phones through a real adb server (only once the fake phones are part of the build).
if(TARGET vantu_fakephone_fleet)
  set(session_phone_fixture ${CMAKE_CURRENT_TEST_FOLDER}/sessiontesting.h)
  vantu_add_test(tst_session_phones LABEL device TIMEOUT 180
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_session_phones.cpp ${session_phone_fixture}
    LIBS vantu_core vantu_fakephone_fleet TIMING connectStreamAndAct)
  add_dependencies(tst_session_phones vantu-probe)
  vantu_add_test(tst_session_fleet LABEL device TIMEOUT 240
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_session_fleet.cpp ${session_phone_fixture}
    LIBS vantu_core vantu_fakephone_fleet TIMING connectFailsQuicklyWithoutAdbServer)
endif()

# Session option and observer types.
vantu_add_test(tst_sessiontypes LABEL unit
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_sessiontypes.cpp LIBS vantu_core TIMEOUT 30)

# The debounced return of released sessions' memory.
vantu_add_test(tst_memoryreturn LABEL unit TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_memoryreturn.cpp ${CMAKE_CURRENT_TEST_FOLDER}/fakesession.h
  LIBS vantu_core)
