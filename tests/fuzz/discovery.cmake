# The wireless scan's readers: the probe's handshake reply, adb's device list and connect
# output, the mDNS listing, and the routing socket's answers of the egress check.
foreach(target probereply adbconnectoutput mdnsservices netlinktables)
  vantu_add_fuzzer(fuzz_${target} SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_${target}.cpp
    LIBS vantu_discovery)
endforeach()
