# GUI-thread stall of the task center under one large live job: build/bin/bench_taskcenter
add_executable(bench_taskcenter ${CMAKE_CURRENT_LIST_DIR}/bench_taskcenter.cpp)
target_link_libraries(bench_taskcenter PRIVATE vantu_batch)
