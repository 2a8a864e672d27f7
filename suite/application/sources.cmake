list(APPEND LIB_SOURCES
  APLIKACJA.cpp
  HakiAplikacji.cpp
)
list(APPEND LIB_TESTDIRS tests)
