list(APPEND LIB_SOURCES
  xql/SqlDialect.cpp
)
list(APPEND LIB_TESTDIRS xql/tests)
