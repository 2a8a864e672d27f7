# Redrawing a full form page (template and 100 fields) into the page bitmap
# and copying it to the pane; one frame is 16 ms.
add_executable(FormularzBench ${CMAKE_CURRENT_LIST_DIR}/FormularzBench.cpp)
target_link_libraries(FormularzBench PRIVATE Kalmir Drukarka Rdzen Qt6::Widgets benchmark::benchmark)
