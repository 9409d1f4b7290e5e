# Many fake phones through the session manager: card frame rate, GUI stall, CPU per phone
# beside the bare decode. Needs the fake phones, so it runs in a namespace of its own:
#   tests/support/netns-run.sh build/bin/bench_sessions 32
if(TARGET vantu_fakephone_fleet)
  add_executable(bench_sessions ${CMAKE_CURRENT_LIST_DIR}/bench_sessions.cpp
    ${PROJECT_SOURCE_DIR}/tests/fakephone/streamclient.cpp
    ${PROJECT_SOURCE_DIR}/tests/fakephone/streamclient.h)
  set_target_properties(bench_sessions PROPERTIES AUTOMOC ON)
  target_include_directories(bench_sessions PRIVATE ${PROJECT_SOURCE_DIR}
    ${PROJECT_SOURCE_DIR}/tests/fakephone)
  target_link_libraries(bench_sessions PRIVATE vantu_core vantu_wall vantu_fakephone_fleet Qt5::Test
    Qt5::Network PkgConfig::FFMPEG)
endif()
