# PIT-37 on screen: one field change (the rules run and every value is copied
# back to the pages) stays under 1 ms; redrawing a page stays under 16 ms.
add_executable(Pit37Bench ${CMAKE_CURRENT_LIST_DIR}/Pit37Bench.cpp)
target_link_libraries(Pit37Bench PRIVATE Kalmir Drukarka Rdzen Qt6::Widgets benchmark::benchmark)
