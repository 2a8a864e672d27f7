list(APPEND LIB_SOURCES
  Diagnostyka.cpp
)
