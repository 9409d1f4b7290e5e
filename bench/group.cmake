# Group control's cost per target of one repeated move, over sessions that run the real input
# conversion and controller into loopback sockets: build/bin/bench_group
if(TARGET vantu_viewtestkit)
  add_executable(bench_group ${CMAKE_CURRENT_LIST_DIR}/bench_group.cpp
    ${PROJECT_SOURCE_DIR}/tests/wall/groupfakes.h)
  set_target_properties(bench_group PROPERTIES AUTOMOC ON)
  target_include_directories(bench_group PRIVATE ${PROJECT_SOURCE_DIR}/tests/wall)
  target_link_libraries(bench_group PRIVATE vantu_wall vantu_viewtestkit Qt5::Network Qt5::Test)
endif()
