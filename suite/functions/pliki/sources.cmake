list(APPEND LIB_SOURCES
  pliki/PlikiBiura.cpp
)
