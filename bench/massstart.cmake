# The program's own mass start, recorded from the screen: needs fake phones, an X server and the
# built program, so it runs in a namespace of its own under xvfb-run:
#   tests/support/netns-run.sh xvfb-run -a -s "-screen 0 1920x1080x24" \
#       build/bin/bench_massstart 200
if(TARGET vantu_fakephone_fleet AND TARGET vantu_fakebackend AND TARGET vantu)
  pkg_check_modules(MASSSTART_XCB IMPORTED_TARGET xcb)
  if(MASSSTART_XCB_FOUND)
    add_executable(bench_massstart ${CMAKE_CURRENT_LIST_DIR}/bench_massstart.cpp
      ${PROJECT_SOURCE_DIR}/tests/app/startup/programrun.h)
    target_include_directories(bench_massstart PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(bench_massstart PRIVATE vantu_fakebackend vantu_fakephone_fleet
      Qt5::Test Qt5::Gui PkgConfig::MASSSTART_XCB)
    target_compile_definitions(bench_massstart PRIVATE VANTU_PROGRAM="$<TARGET_FILE:vantu>")
    add_dependencies(bench_massstart vantu vantu-fakephone vantu-fakebackend)
  endif()
endif()
