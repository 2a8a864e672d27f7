list(APPEND LIB_SOURCES
  network/SEKCJASIECIOWA.cpp
)
list(APPEND LIB_LINK Funkcje)
list(APPEND LIB_TESTDIRS network/tests)
