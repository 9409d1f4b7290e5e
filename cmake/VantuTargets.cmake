# Helpers shared by every folder of the build.

# vantu_add_library(<name> [DEPS targets...])
# A static library of all sources in the calling folder (recursively), with the
# project root as include root, so headers are included as "core/foo.h".
function(vantu_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} STATIC ${sources})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON AUTOUIC ON)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

set(VANTU_NETNS_RUN ${PROJECT_SOURCE_DIR}/tests/support/netns-run.sh)
# Seconds a device test's namespace gets for its clean-up before CTest's time-out kill.
set(VANTU_NETNS_CLEANUP_S 10)

# vantu_add_test(<name> LABEL unit|gui|gl|device [X11] SOURCES ... [LIBS ...] [TIMEOUT s]
#                [TIMING functions...] [XVFB_SCREEN WxHxD])
# One QtTest executable registered with CTest.
#   unit:   runs as it is.
#   gui:    Qt's offscreen platform.
#   gl:     under its own Xvfb server.
#   device: in a network namespace of its own with a fresh HOME (see netns-run.sh); with X11
#           also under its own Xvfb server, started inside the namespace.
# TIMING names the test functions that assert wall-clock bounds. They begin with
# VANTU_TIMING_TEST() (tests/support/timingtest.h), are skipped in the test itself and run as a
# second test <name>_timing that also carries the label "timing", which the sanitizer run leaves
# out.
# XVFB_SCREEN sets the screen of the test's Xvfb server (default 1920x1080x24).
function(vantu_add_test name)
  cmake_parse_arguments(ARG "X11" "LABEL;TIMEOUT;XVFB_SCREEN" "SOURCES;LIBS;TIMING" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  # The sanitizers' instrumentation makes the main window's tests several times slower.
  if(VANTU_SANITIZE)
    math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 4")
  endif()
  if(NOT ARG_XVFB_SCREEN)
    set(ARG_XVFB_SCREEN 1920x1080x24)
  endif()
  set(xvfb xvfb-run -a -s "-screen 0 ${ARG_XVFB_SCREEN}")
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON AUTOUIC ON
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE Qt5::Test ${ARG_LIBS})

  if(ARG_LABEL STREQUAL "gl")
    set(command ${xvfb} $<TARGET_FILE:${name}>)
  elseif(ARG_LABEL STREQUAL "device" AND ARG_X11)
    set(command ${VANTU_NETNS_RUN} ${xvfb} $<TARGET_FILE:${name}>)
  elseif(ARG_LABEL STREQUAL "device")
    set(command ${VANTU_NETNS_RUN} $<TARGET_FILE:${name}>)
  else()
    set(command $<TARGET_FILE:${name}>)
  endif()
  # Without Qt's crash handler: it attaches a debugger whose stack dump can outlast the
  # time-out, so a crash would look like a hang. Without it a crash ends the test at once.
  list(APPEND command -nocrashhandler)
  add_test(NAME ${name} COMMAND ${command})
  set(env "QT_QPA_PLATFORM=offscreen")
  if(ARG_LABEL STREQUAL "gl" OR ARG_X11)
    set(env "QT_QPA_PLATFORM=xcb")
  endif()
  set(env "${env};VANTU_TEST_BINARY_DIR=${CMAKE_BINARY_DIR}")
  # netns-run.sh stops a device test a little before CTest's kill, so that it can clean up.
  if(ARG_LABEL STREQUAL "device")
    if(ARG_TIMEOUT GREATER 20)
      math(EXPR deadline "${ARG_TIMEOUT} - ${VANTU_NETNS_CLEANUP_S}")
    else()
      math(EXPR deadline "${ARG_TIMEOUT} / 2")
    endif()
    set(env "${env};VANTU_NETNS_DEADLINE_S=${deadline}")
  endif()
  # A device test under X11 draws with OpenGL as the gl tests do, and carries their label too.
  set(labels ${ARG_LABEL})
  if(ARG_X11 AND NOT ARG_LABEL STREQUAL "gl")
    list(APPEND labels gl)
  endif()
  if(ARG_TIMING)
    set_tests_properties(${name} PROPERTIES LABELS "${labels}" TIMEOUT ${ARG_TIMEOUT}
      ENVIRONMENT "${env};VANTU_SKIP_TIMING=1")
    add_test(NAME ${name}_timing COMMAND ${command} ${ARG_TIMING})
    set_tests_properties(${name}_timing PROPERTIES LABELS "${labels};timing"
      TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${env}")
  else()
    set_tests_properties(${name} PROPERTIES LABELS "${labels}" TIMEOUT ${ARG_TIMEOUT}
      ENVIRONMENT "${env}")
  endif()
endfunction()
