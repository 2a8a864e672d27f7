list(APPEND LIB_SOURCES
  years/DaneRoczne.cpp
)
list(APPEND LIB_TESTDIRS years/tests)
