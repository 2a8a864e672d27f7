list(APPEND LIB_SOURCES
  forms/pito/LimityPitO.cpp
  forms/pito/OdliczeniaPitO.cpp
)
