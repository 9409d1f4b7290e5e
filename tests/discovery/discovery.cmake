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
