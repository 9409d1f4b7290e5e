# Upload-and-draw time of the YUV renderer per frame; run it under X: xvfb-run -a build/bin/bench_renderer
add_executable(bench_renderer ${CMAKE_CURRENT_LIST_DIR}/bench_renderer.cpp)
set_target_properties(bench_renderer PROPERTIES AUTOMOC ON)
target_link_libraries(bench_renderer PRIVATE vantu_views)
