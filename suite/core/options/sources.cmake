list(APPEND LIB_SOURCES
  options/OKNOEDYCJIOPCJI.cpp
  options/OPCJERDZENIA.cpp
  options/interwalPowiadomien.cpp
)
list(APPEND LIB_TESTDIRS options/tests)
