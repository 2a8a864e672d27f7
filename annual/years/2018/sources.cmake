list(APPEND LIB_SOURCES
  years/2018/BlokOsoby2018.cpp
  years/2018/PodatekWgSkali2018.cpp
  years/2018/StworzFormularze2018.cpp
)
