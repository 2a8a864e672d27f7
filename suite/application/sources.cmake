list(APPEND LIB_SOURCES
  APLIKACJA.cpp
  HakiAplikacji.cpp
  NazwyOkresow.cpp
  OpcjeStartu.cpp
)
list(APPEND LIB_TESTDIRS tests)
