# The ADB handshake probe over 1,920 silent endpoints. Needs a namespace of its own:
#   tests/support/netns-run.sh build/bin/bench_probe
add_executable(bench_probe ${CMAKE_CURRENT_LIST_DIR}/bench_probe.cpp)
target_link_libraries(bench_probe PRIVATE vantu_discovery Qt5::Network)
