list(APPEND LIB_SOURCES
  options/OPCJERDZENIA.cpp
)
list(APPEND LIB_TESTDIRS options/tests)
