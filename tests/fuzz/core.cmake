# The mirroring core's readers of what phones and the ADB server send.
foreach(target deviceheader demuxer devicemsgreader adbreply launchack keymap)
  vantu_add_fuzzer(fuzz_${target} SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_${target}.cpp
    LIBS vantu_core)
endforeach()
