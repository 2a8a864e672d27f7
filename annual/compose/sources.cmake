list(APPEND LIB_SOURCES
  compose/OknoNowegoZestawu.cpp
)
list(APPEND LIB_TESTDIRS compose/tests)
