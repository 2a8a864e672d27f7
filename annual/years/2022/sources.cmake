list(APPEND LIB_SOURCES
  years/2022/BlokOsoby2022.cpp
  years/2022/StworzFormularze2022.cpp
  years/2022/ZnajdzFormularz2022.cpp
)
