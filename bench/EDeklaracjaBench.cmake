add_executable(EDeklaracjaBench ${CMAKE_CURRENT_LIST_DIR}/EDeklaracjaBench.cpp)
target_link_libraries(EDeklaracjaBench PRIVATE Kalmir Rdzen Funkcje KlRuntime benchmark::benchmark)
target_compile_definitions(EDeklaracjaBench PRIVATE
  KL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  KL_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared")
