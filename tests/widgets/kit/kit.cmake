# The kit's controls, the window move and resize controller and the frameless window base.
vantu_add_test(tst_kitcontrols LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_kitcontrols.cpp
  LIBS vantu_widgets
  TIMEOUT 60)
vantu_add_test(tst_wincontrol LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_wincontrol.cpp
  LIBS vantu_widgets
  TIMEOUT 60)
vantu_add_test(tst_vxwin2 LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_vxwin2.cpp ${CMAKE_CURRENT_TEST_FOLDER}/memorystore.h
  LIBS vantu_widgets
  TIMEOUT 60)
# The gallery on a real X server: xdotool drags, xwininfo geometry, screen grabs.
vantu_add_test(tst_kitgallery_x11 LABEL gl
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_kitgallery_x11.cpp
    ${CMAKE_CURRENT_TEST_FOLDER}/galleryrun.h
  LIBS vantu_widgets
  TIMEOUT 120)
target_compile_definitions(tst_kitgallery_x11 PRIVATE
  VANTU_KITGALLERY="$<TARGET_FILE:vantu-kitgallery>")
add_dependencies(tst_kitgallery_x11 vantu-kitgallery)
# The dialog base, the usage declaration and the message box.
vantu_add_test(tst_vxdialog LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_vxdialog.cpp ${CMAKE_CURRENT_TEST_FOLDER}/memorystore.h
    ${CMAKE_CURRENT_TEST_FOLDER}/modalaction.h
  LIBS vantu_widgets vantu_app
  TIMEOUT 60)
vantu_add_test(tst_vxmsgbox LABEL gui
  SOURCES ${CMAKE_CURRENT_TEST_FOLDER}/tst_vxmsgbox.cpp ${CMAKE_CURRENT_TEST_FOLDER}/modalaction.h
  LIBS vantu_widgets
  TIMEOUT 60)
