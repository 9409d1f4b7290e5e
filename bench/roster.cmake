# The sidebar list's rebuild on 1000 phones: build/bin/bench_roster
add_executable(bench_roster ${CMAKE_CURRENT_LIST_DIR}/bench_roster.cpp)
target_link_libraries(bench_roster PRIVATE vantu_roster)
