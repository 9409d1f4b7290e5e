# The wireless scan: scan ranges and plans, the local egress check, the ADB handshake probe.
vantu_add_test(tst_scanplan LABEL unit TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_scanplan.cpp LIBS vantu_discovery)
vantu_add_test(tst_localnetworkpolicy LABEL unit TIMEOUT 30
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_localnetworkpolicy.cpp LIBS vantu_discovery)
# The real tables of a fresh namespace, changed with ip(8) by the test itself.
vantu_add_test(tst_networktables LABEL device TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_networktables.cpp LIBS vantu_discovery)
# Scripted listeners on 127.0.0.x of the test's own namespace.
vantu_add_test(tst_tcpprobe LABEL device TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_tcpprobe.cpp LIBS vantu_discovery Qt5::Network)
# The scan controller over fake workers.
vantu_add_test(tst_wifiscancontroller LABEL unit TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_wifiscancontroller.cpp LIBS vantu_discovery)
# The adb connect verifier and the mDNS query against fake phones and Debian's adb server, with
# a stub at the adb path for answers that adb 29 never gives.
if(TARGET vantu_fakephone_fleet)
  vantu_add_test(tst_adbverify LABEL device TIMEOUT 180
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_adbverify.cpp
    LIBS vantu_discovery vantu_fakephone_fleet TIMING mdnsUnsupported)
  target_compile_definitions(tst_adbverify PRIVATE
    VANTU_STUB_ADB="${CMAKE_CURRENT_TEST_FOLDER}/stub-adb.sh")
  # A whole scan: probe passes, adb connect, mDNS through Debian's adb.
  vantu_add_test(tst_wifiscan_e2e LABEL device TIMEOUT 120
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_wifiscan_e2e.cpp
    LIBS vantu_discovery vantu_fakephone_fleet)
  # The scan dialog over real scans, on an X screen for its screenshots.
  vantu_add_test(tst_vxscanwifi_e2e LABEL device X11 TIMEOUT 180
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_vxscanwifi_e2e.cpp
    LIBS vantu_discovery vantu_fakephone_fleet)
endif()
# What the verifier and the mDNS query read from adb.
vantu_add_test(tst_adblistings LABEL unit TIMEOUT 30
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_adblistings.cpp LIBS vantu_discovery)
# The scan dialog over scripted workers.
vantu_add_test(tst_vxscanwifi LABEL gui TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_vxscanwifi.cpp
  ${CMAKE_CURRENT_TEST_FOLDER}/fakescanworkers.h LIBS vantu_discovery)
