# The widget kit's file formats: the command presets (adbCmd.db) and the table row file.
if(TARGET vantu_widgets)
  foreach(target presetfile rowfile)
    vantu_add_fuzzer(fuzz_${target} SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_${target}.cpp
      LIBS vantu_widgets)
  endforeach()
endif()
