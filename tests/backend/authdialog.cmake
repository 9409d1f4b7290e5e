# The sign-in dialog against the local stand-in service (offscreen, in a namespace of its own).
if(TARGET vantu_fakebackend)
  vantu_add_test(tst_authdialog LABEL device TIMEOUT 90
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_authdialog.cpp
    LIBS vantu_backend vantu_app vantu_fakebackend Qt5::Widgets Qt5::Network)
endif()
