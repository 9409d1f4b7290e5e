# The device wall's cost per frame with 16 and 64 cards; run it under X:
# xvfb-run -a -s "-screen 0 1920x1080x24" build/bin/bench_cards
if(TARGET vantu_viewtestkit)
  add_executable(bench_cards ${CMAKE_CURRENT_LIST_DIR}/bench_cards.cpp)
  set_target_properties(bench_cards PROPERTIES AUTOMOC ON)
  target_link_libraries(bench_cards PRIVATE vantu_viewtestkit Qt5::Test)
endif()
