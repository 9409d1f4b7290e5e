# The heartbeat against the local stand-in service.
if(TARGET vantu_fakebackend)
  vantu_add_test(tst_heartbeat LABEL device TIMEOUT 120
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_heartbeat.cpp
    LIBS vantu_backend vantu_app vantu_fakebackend Qt5::Network)
endif()
