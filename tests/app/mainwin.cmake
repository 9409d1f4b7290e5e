# The title bar's move, restore and double click, and the sidebar switch, offscreen.
vantu_add_test(tst_workbenchtitlebar LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/mainwin/tst_workbenchtitlebar.cpp
  LIBS vantu_app
  TIMEOUT 60)
# The main window's tree, settings, sidebar and shortcuts on an X server, with a real drag.
vantu_add_test(tst_mainwinframe LABEL gl
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/mainwin/tst_mainwinframe.cpp
  LIBS vantu_app
  TIMEOUT 120)
# The wiring offscreen over a fake session manager: placement tables, the UI tick on a stepped
# clock, the first show, tool windows, the quick-command window, theme and focus, row clicks.
vantu_add_test(tst_mainwinwiring LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/mainwin/tst_mainwinwiring.cpp
  LIBS vantu_app vantu_viewtestkit
  TIMEOUT 120)
# Polling through a logging adb named by AdbPath, against fake phones on a real adb server.
if(TARGET vantu_fakephone_fleet)
  vantu_add_test(tst_mainwinpolling LABEL device TIMEOUT 240
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/mainwin/tst_mainwinpolling.cpp
    TIMING changesWithin700msBringOneListing
    LIBS vantu_app vantu_fakephone_fleet Qt5::Network)
  target_compile_definitions(tst_mainwinpolling PRIVATE
    VANTU_LOGGING_ADB_PROGRAM="$<TARGET_FILE:vantu-logging-adb>")
  add_dependencies(tst_mainwinpolling vantu-logging-adb)
endif()
# The workbench toolbar on the real main window: folding tools, menus, actions, drawers, theme.
vantu_add_test(tst_workbenchtoolbar LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/mainwin/tst_workbenchtoolbar.cpp
          ${CMAKE_CURRENT_TEST_FOLDER}/mainwin/toolpanelstesting.h
  LIBS vantu_app
  TIMEOUT 60)
# The task drawer over a real task center and the account drawer over a real backend client.
vantu_add_test(tst_workbenchdrawers LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/mainwin/tst_workbenchdrawers.cpp
  LIBS vantu_app
  TIMEOUT 60)
target_compile_definitions(tst_workbenchdrawers PRIVATE VANTU_VERSION="${PROJECT_VERSION}")
# The toolbar's and a drawer's background on an X server, in the light and the dark theme.
vantu_add_test(tst_workbenchtoolbarlook LABEL gl
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/mainwin/tst_workbenchtoolbarlook.cpp
  LIBS vantu_app
  TIMEOUT 60)
# The main window's exit offscreen over a counting fake session manager: the close request, the
# frozen window, the titles, the UI clean-up and its time-out on a stepped clock, the destructor.
vantu_add_test(tst_mainwinshutdown LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/mainwin/tst_mainwinshutdown.cpp
  LIBS vantu_app vantu_viewtestkit
  TIMEOUT 60)
# The program's exit road on an X server: three casting fake phones and one that holds its stop,
# the stand-in account service, a click on the title bar's close button.
if(TARGET vantu_fakebackend AND TARGET vantu_fakephone_fleet)
  vantu_add_test(tst_mainwinexit LABEL device X11 TIMEOUT 240
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/mainwin/tst_mainwinexit.cpp
      ${PROJECT_SOURCE_DIR}/tests/app/startup/programrun.h
    LIBS vantu_fakebackend vantu_fakephone_fleet Qt5::Widgets)
  target_compile_definitions(tst_mainwinexit PRIVATE VANTU_PROGRAM="$<TARGET_FILE:vantu>")
  add_dependencies(tst_mainwinexit vantu vantu-fakephone vantu-fakebackend)
endif()
# The close with a real session of a fake phone: a held finger is lifted on the phone, a pending
# card size stored once.
if(TARGET vantu_fakephone_fleet)
  vantu_add_test(tst_mainwinheldinput LABEL device TIMEOUT 120
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/mainwin/tst_mainwinheldinput.cpp
    LIBS vantu_app vantu_fakephone_fleet)
endif()
# Wireless debugging switched off on some ticked phones: the other phones keep their ticks and
# casts, against fake phones on a real adb server.
if(TARGET vantu_fakephone_fleet)
  vantu_add_test(tst_mainwinwirelessoff LABEL device TIMEOUT 180
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/mainwin/tst_mainwinwirelessoff.cpp
    LIBS vantu_app vantu_fakephone_fleet)
endif()
# The task drawer's card buttons clicked with the pointer through XTEST on the real main window
# over three fake phones: cancel of a console run, the per-phone results, the drawer over the
# ADB console.
if(TARGET vantu_fakephone_fleet)
  if(NOT TARGET PkgConfig::XCB_XTEST)
    pkg_check_modules(XCB_XTEST REQUIRED IMPORTED_TARGET xcb-xtest)
  endif()
  vantu_add_test(tst_taskdrawer_x11 LABEL device X11 TIMEOUT 180
    TIMING cancelFromTheCardEndsTheRun
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/mainwin/tst_taskdrawer_x11.cpp
    LIBS vantu_app vantu_fakephone_fleet PkgConfig::XCB_XTEST)
endif()
