# bench_stream: the video pipeline against bare libavcodec on the same recorded stream.
add_executable(bench_stream ${CMAKE_CURRENT_SOURCE_DIR}/bench_stream.cpp
  ${PROJECT_SOURCE_DIR}/tests/core/stream/h264clip.cpp)
set_target_properties(bench_stream PROPERTIES AUTOMOC ON)
target_include_directories(bench_stream PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests/core/stream)
target_link_libraries(bench_stream PRIVATE vantu_core)
