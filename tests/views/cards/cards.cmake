# The device card and its bound observer, offscreen over the view test kit.
vantu_add_test(tst_videoview LABEL gui TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_videoview.cpp
  LIBS vantu_viewtestkit)
# The cards drawing real pictures under Xvfb, and dragged and clicked through XTEST.
pkg_check_modules(CARDS_XCB_XTEST REQUIRED IMPORTED_TARGET xcb-xtest)
vantu_add_test(tst_videoview_x11 LABEL gl TIMEOUT 90
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_videoview_x11.cpp
  LIBS vantu_viewtestkit PkgConfig::CARDS_XCB_XTEST)
# A card on a real session of a fake phone, under Xvfb inside the device namespace.
if(TARGET vantu_fakephone_fleet)
  vantu_add_test(tst_videoview_phone LABEL device X11 TIMEOUT 120
    SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_videoview_phone.cpp
      ${PROJECT_SOURCE_DIR}/tests/core/session/sessiontesting.h
    LIBS vantu_views vantu_fakephone_fleet)
  add_dependencies(tst_videoview_phone vantu-probe)
endif()
# The command line of vantu-viewer, the cards' developer tool.
vantu_add_test(tst_vieweroptions LABEL unit TIMEOUT 30
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_vieweroptions.cpp
  LIBS vantu_viewer)
# Card input, held input and drops, offscreen; the capture rectangle again at two device
# pixels per pixel.
vantu_add_test(tst_videoview_input LABEL gui TIMEOUT 90
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_videoview_input.cpp
  LIBS vantu_viewtestkit)
add_test(NAME tst_videoview_input_dpr2
  COMMAND $<TARGET_FILE:tst_videoview_input> theCaptureRectangleIsTheVideoInDevicePixelsInset)
set_tests_properties(tst_videoview_input_dpr2 PROPERTIES LABELS gui TIMEOUT 60
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2;VANTU_TEST_BINARY_DIR=${CMAKE_BINARY_DIR}")
# The card's colours, badge, header modes and frame, offscreen.
vantu_add_test(tst_videoview_look LABEL gui TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_videoview_look.cpp
  LIBS vantu_viewtestkit)
# vantu-viewer's cards on an X screen in both themes, read back from its screenshot.
vantu_add_test(tst_viewer_cards_x11 LABEL gl TIMEOUT 90
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_viewer_cards_x11.cpp LIBS Qt5::Gui)
add_dependencies(tst_viewer_cards_x11 vantu-viewer)
# The wall's cards drawn by one shared surface under Xvfb, read back from the screen, and a
# click on such a card through XTEST.
vantu_add_test(tst_wallpicturesurface_x11 LABEL gl TIMEOUT 60
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_wallpicturesurface_x11.cpp
  LIBS vantu_viewtestkit PkgConfig::CARDS_XCB_XTEST)
