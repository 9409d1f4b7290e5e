# The wireless scan's readers: the probe's handshake reply, adb's device list and connect
# output, and the mDNS listing.
foreach(target probereply adbconnectoutput mdnsservices)
  vantu_add_fuzzer(fuzz_${target} SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_${target}.cpp
    LIBS vantu_discovery)
endforeach()
