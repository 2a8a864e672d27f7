list(APPEND LIB_SOURCES
  AKTUALIZATORINTERNETOWY.cpp
  APLIKACJA.cpp
  HakiAplikacji.cpp
  NazwyOkresow.cpp
  NumerWersji.cpp
  OpcjeStartu.cpp
)
list(APPEND LIB_TESTDIRS tests)
