# The sidebar list: the model and its filter proxy, the rebuild, the footer and the status line.
vantu_add_test(tst_devicelistmodel LABEL unit TIMEOUT 30
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_devicelistmodel.cpp LIBS vantu_roster)

# vantu-roster --list against fake phones through a real adb server.
if(TARGET vantu_fakephone_fleet)
  vantu_add_test(tst_roster_list LABEL device TIMEOUT 120
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_roster_list.cpp LIBS vantu_fakephone_fleet)
  target_compile_definitions(tst_roster_list PRIVATE
    VANTU_ROSTER_PROGRAM="$<TARGET_FILE:vantu-roster>")
  add_dependencies(tst_roster_list vantu-roster)
  # vantu-roster --cast: a chosen phone cast through the session manager.
  vantu_add_test(tst_roster_cast LABEL device TIMEOUT 120
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_roster_cast.cpp LIBS vantu_fakephone_fleet)
  target_compile_definitions(tst_roster_cast PRIVATE
    VANTU_ROSTER_PROGRAM="$<TARGET_FILE:vantu-roster>")
  add_dependencies(tst_roster_cast vantu-roster)
  # vantu-roster over the program's settings folder: its adb and its stored account session.
  if(TARGET vantu_fakebackend)
    vantu_add_test(tst_roster_settings LABEL device TIMEOUT 120
      SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_roster_settings.cpp
      LIBS vantu_app vantu_backend vantu_fakebackend vantu_fakephone_fleet Qt5::Network)
    target_compile_definitions(tst_roster_settings PRIVATE
      VANTU_ROSTER_PROGRAM="$<TARGET_FILE:vantu-roster>"
      VANTU_LOGGING_ADB_PROGRAM="$<TARGET_FILE:vantu-logging-adb>")
    add_dependencies(tst_roster_settings vantu-roster vantu-logging-adb)
  endif()
endif()

# The rebuild, the footer and the status line, with the real group control over fake sessions.
vantu_add_test(tst_sidebarlist LABEL gui TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_sidebarlist.cpp
  LIBS vantu_roster vantu_wall vantu_batch vantu_viewtestkit)
