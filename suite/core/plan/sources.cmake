list(APPEND LIB_SOURCES
  plan/PLAN.cpp
  plan/RamkaPlanu.cpp
  plan/ZdarzeniaKontrolek.cpp
)
list(APPEND LIB_LINK Qt6::Widgets)
