add_executable(ZestawienieBench ${CMAKE_CURRENT_LIST_DIR}/ZestawienieBench.cpp)
target_link_libraries(ZestawienieBench PRIVATE Kalmir KlRuntime benchmark::benchmark)
