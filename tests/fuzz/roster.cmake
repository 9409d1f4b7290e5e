# The roster's readers: adb device listings, dlist.db, gpdata.db and the property probes' answers.
if(TARGET vantu_roster)
  foreach(target adbdevicelisting dlist gpdata probeanswers)
    vantu_add_fuzzer(fuzz_${target} SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_${target}.cpp
      LIBS vantu_roster)
  endforeach()
endif()
