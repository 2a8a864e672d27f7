list(APPEND LIB_SOURCES
  widgets/tree/DrzewoSkalowalne.cpp
  widgets/tree/ElementDrzewa.cpp
)
