list(APPEND LIB_SOURCES
  years/2021/PodatekWgSkali2021.cpp
  years/2021/SkalaMalejaca.cpp
)
