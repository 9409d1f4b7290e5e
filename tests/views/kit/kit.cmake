# The view test kit: fake sessions and manager, a frame pacer, test pictures, a recording
# cursor-confinement service, the modifier override, a settings sandbox and the device window's
# binding sequences. One library for the view tests, the benchmarks and the viewer tool.
set(view_kit_folder ${CMAKE_CURRENT_TEST_FOLDER})
add_library(vantu_viewtestkit STATIC
  ${view_kit_folder}/fakedevice.cpp ${view_kit_folder}/fakedevice.h
  ${view_kit_folder}/fakedevicemanage.cpp ${view_kit_folder}/fakedevicemanage.h
  ${view_kit_folder}/framepacer.cpp ${view_kit_folder}/framepacer.h
  ${view_kit_folder}/yuvframes.cpp ${view_kit_folder}/yuvframes.h
  ${view_kit_folder}/settingssandbox.cpp ${view_kit_folder}/settingssandbox.h
  ${view_kit_folder}/devicewindowbinding.cpp ${view_kit_folder}/devicewindowbinding.h
  ${view_kit_folder}/recordingmousetap.h ${view_kit_folder}/modifieroverride.h
  ${view_kit_folder}/../yuvtestframe.h)
set_target_properties(vantu_viewtestkit PROPERTIES AUTOMOC ON)
target_include_directories(vantu_viewtestkit PUBLIC ${PROJECT_SOURCE_DIR} ${view_kit_folder}
  ${view_kit_folder}/..)
target_link_libraries(vantu_viewtestkit PUBLIC vantu_views vantu_app vantu_core vantu_platform
  Qt5::Widgets)
