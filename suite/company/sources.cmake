list(APPEND LIB_SOURCES
  Firma.cpp
)
