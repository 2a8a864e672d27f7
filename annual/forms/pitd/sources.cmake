list(APPEND LIB_SOURCES
  forms/pitd/UslugiPitD.cpp
)
