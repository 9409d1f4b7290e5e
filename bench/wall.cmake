# The device wall's relayout while scrolling 100 casting phones; run it under X:
# xvfb-run -a -s "-screen 0 1920x1080x24" build/bin/bench_wall
if(TARGET vantu_viewtestkit)
  add_executable(bench_wall ${CMAKE_CURRENT_LIST_DIR}/bench_wall.cpp)
  set_target_properties(bench_wall PROPERTIES AUTOMOC ON)
  target_include_directories(bench_wall PRIVATE ${PROJECT_SOURCE_DIR}/tests/wall)
  target_link_libraries(bench_wall PRIVATE vantu_wall vantu_viewtestkit Qt5::Test)
endif()
