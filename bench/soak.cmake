# Phones dropping and returning for minutes under the program's roster, casting and wall; needs
# the fake phones' network namespace and an X server (not run by CI):
#   tests/support/netns-run.sh xvfb-run -a -s "-screen 0 1600x1200x24" build/bin/bench_soak
if(TARGET vantu_fakephone_fleet)
  add_executable(bench_soak ${CMAKE_CURRENT_LIST_DIR}/bench_soak.cpp)
  target_include_directories(bench_soak PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(bench_soak PRIVATE vantu_roster vantu_wall vantu_resources
    vantu_fakephone_fleet Qt5::Test Qt5::Network)
endif()
