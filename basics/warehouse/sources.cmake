list(APPEND LIB_SOURCES
  warehouse/FunkcjeMagazynu.cpp
)
list(APPEND LIB_TESTDIRS warehouse/tests)
