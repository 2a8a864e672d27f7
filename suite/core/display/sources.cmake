list(APPEND LIB_SOURCES
  display/DPISCALE.cpp
)
list(APPEND LIB_LINK Qt6::Gui)
