list(APPEND LIB_SOURCES
  years/2023/ZnajdzFormularz2023.cpp
)
