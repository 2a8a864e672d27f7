list(APPEND LIB_SOURCES
  Diagnostyka.cpp
  ParaKomponentow.cpp
)
