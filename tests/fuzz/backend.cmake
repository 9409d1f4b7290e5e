# The backend client's reading of the service's replies and of the release it offers.
if(TARGET vantu_backend)
  foreach(target backendreply updaterelease)
    vantu_add_fuzzer(fuzz_${target} SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_${target}.cpp
      LIBS vantu_backend)
  endforeach()
endif()
