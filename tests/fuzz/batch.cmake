# The batch tools' data files (task-history.json, scheduled-tasks.json) and the phones' answers
# to the fault diagnosis.
if(TARGET vantu_batch)
  foreach(target taskhistory scheduledtasks diagnosis)
    vantu_add_fuzzer(fuzz_${target} SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_${target}.cpp
      LIBS vantu_batch)
  endforeach()
endif()
