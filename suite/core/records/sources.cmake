list(APPEND LIB_SOURCES
  records/EnumeratorRekordow.cpp
)
list(APPEND LIB_LINK Funkcje)
list(APPEND LIB_TESTDIRS records/tests)
