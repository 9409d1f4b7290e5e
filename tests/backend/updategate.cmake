# The start-up gate's update branches with the real program over a key pair of this build
# folder: vantu-updatetest is main.cpp over the same libraries as vantu, pinning the test key
# in place of the maker's. The test trusts the stand-in's CA only through a certificate folder
# it bind-mounts over the system's, inside its own mount namespace.
if(TARGET vantu_fakebackend AND TARGET vantu)
  set(update_key_dir ${CMAKE_BINARY_DIR}/tests/updatekey)
  if(NOT EXISTS ${update_key_dir}/public.b64)
    file(MAKE_DIRECTORY ${update_key_dir})
    execute_process(COMMAND openssl genpkey -algorithm ed25519 -out private.pem
      WORKING_DIRECTORY ${update_key_dir} RESULT_VARIABLE key_made)
    execute_process(COMMAND sh -c "openssl pkey -in private.pem -pubout -outform DER | tail -c 32 | base64"
      WORKING_DIRECTORY ${update_key_dir} OUTPUT_FILE public.b64 RESULT_VARIABLE key_read)
    if(NOT key_made EQUAL 0 OR NOT key_read EQUAL 0)
      file(REMOVE ${update_key_dir}/public.b64)
      message(FATAL_ERROR "openssl could not make the update test key pair")
    endif()
  endif()
  file(READ ${update_key_dir}/public.b64 update_test_key)
  string(STRIP "${update_test_key}" update_test_key)

  add_executable(vantu-updatetest ${PROJECT_SOURCE_DIR}/app/main.cpp)
  set_target_properties(vantu-updatetest PROPERTIES AUTOMOC ON AUTORCC ON AUTOUIC ON)
  target_link_libraries(vantu-updatetest PRIVATE vantu_app)
  target_compile_definitions(vantu-updatetest PRIVATE VANTU_VERSION="${PROJECT_VERSION}"
    VANTU_UPDATE_PUBLIC_KEY="${update_test_key}")

  vantu_add_test(tst_updategate LABEL device X11 TIMEOUT 240
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_updategate.cpp
      ${PROJECT_SOURCE_DIR}/tests/app/startup/programrun.h
    LIBS vantu_app vantu_fakebackend Qt5::Widgets)
  target_compile_definitions(tst_updategate PRIVATE
    VANTU_PROGRAM="$<TARGET_FILE:vantu-updatetest>"
    VANTU_UPDATE_TEST_KEY="${update_key_dir}/private.pem")
  add_dependencies(tst_updategate vantu-updatetest)
endif()
