list(APPEND LIB_SOURCES
  years/2020/Art45Ust3c2020.cpp
)
