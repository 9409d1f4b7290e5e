# The batch tools' data files: task-history.json and scheduled-tasks.json.
if(TARGET vantu_batch)
  foreach(target taskhistory scheduledtasks)
    vantu_add_fuzzer(fuzz_${target} SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_${target}.cpp
      LIBS vantu_batch)
  endforeach()
endif()
