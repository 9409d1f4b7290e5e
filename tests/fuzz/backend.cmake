# The backend client's reading of the service's replies.
if(TARGET vantu_backend)
  vantu_add_fuzzer(fuzz_backendreply SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_backendreply.cpp
    LIBS vantu_backend)
endif()
