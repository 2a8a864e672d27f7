list(APPEND LIB_SOURCES
  document/Serializator.cpp
)
