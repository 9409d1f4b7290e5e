# The credential vault (platform) and the backend client against the local stand-in service.
vantu_add_test(tst_credentialvault LABEL unit TIMEOUT 30
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_credentialvault.cpp LIBS vantu_platform)

# In a namespace of its own: the client may only ever reach the stand-in on loopback.
if(TARGET vantu_fakebackend)
  vantu_add_test(tst_backendclient LABEL device TIMEOUT 90
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_backendclient.cpp
    LIBS vantu_backend vantu_app vantu_fakebackend Qt5::Network)
endif()

# The package signature layer, the private folder and the reading of release objects.
vantu_add_test(tst_packagesignature LABEL unit TIMEOUT 30
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_packagesignature.cpp LIBS vantu_backend)

# The update flow against the stand-in over TLS, in a namespace of its own.
if(TARGET vantu_fakebackend)
  vantu_add_test(tst_clientupdate LABEL device TIMEOUT 120
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_clientupdate.cpp
    LIBS vantu_backend vantu_app vantu_fakebackend Qt5::Network Qt5::Widgets
    TIMING unavailableTwiceThenServed)
endif()
