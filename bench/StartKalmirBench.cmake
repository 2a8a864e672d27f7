# From process start to the shown main window of the 2024 program; each
# iteration starts the program, which ends once its window is shown. The
# figure includes the process's exit, so it bounds the start from above.
add_executable(StartKalmirBench ${CMAKE_CURRENT_LIST_DIR}/StartKalmirBench.cpp)
target_link_libraries(StartKalmirBench PRIVATE Qt6::Core benchmark::benchmark)
target_compile_definitions(StartKalmirBench PRIVATE KL_PROGRAM="$<TARGET_FILE:Kalmir2024>")
add_dependencies(StartKalmirBench Kalmir2024)
