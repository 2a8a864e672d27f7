list(APPEND LIB_SOURCES
  Firma.cpp
  WybierzTaFirme.cpp
)
list(APPEND LIB_TESTDIRS tests)
