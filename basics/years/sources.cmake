list(APPEND LIB_SOURCES
  years/DaneRoczne.cpp
  years/DaneRoczneWybor.cpp
)
list(APPEND LIB_TESTDIRS years/tests)
