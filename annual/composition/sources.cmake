list(APPEND LIB_SOURCES
  composition/OknoNowegoZestawu.cpp
)
list(APPEND LIB_TESTDIRS composition/tests)
