# vantu-roster with the default logging against fake phones: its stdout holds only its own
# lines, its stderr no debug or info line.
if(TARGET vantu-roster AND TARGET vantu_fakephone_fleet)
  vantu_add_test(tst_roster_output LABEL device TIMEOUT 90
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_roster_output.cpp LIBS vantu_fakephone_fleet)
  target_compile_definitions(tst_roster_output PRIVATE
    VANTU_ROSTER_PROGRAM="$<TARGET_FILE:vantu-roster>")
  add_dependencies(tst_roster_output vantu-roster)
endif()
