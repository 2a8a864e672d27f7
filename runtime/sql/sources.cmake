list(APPEND LIB_SOURCES
  sql/PgConnection.cpp
)
list(APPEND LIB_TESTDIRS sql/tests)
