list(APPEND LIB_SOURCES
  options/OKNOEDYCJIOPCJI.cpp
  options/OPCJERDZENIA.cpp
)
list(APPEND LIB_TESTDIRS options/tests)
