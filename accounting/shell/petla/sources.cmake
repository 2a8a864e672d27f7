list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EdycjaSkrotu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KodyKlawiszy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetlaGlowna.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlanSkrotow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PolePrzegladarki.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PubliczneFormularza.cpp
)
list(APPEND LIB_TESTDIRS ${CMAKE_CURRENT_LIST_DIR}/tests)
