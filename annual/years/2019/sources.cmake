list(APPEND LIB_SOURCES
  years/2019/NumerStrony2019.cpp
  years/2019/Oblicz2019.cpp
  years/2019/PodatekWgSkali2019.cpp
  years/2019/TSubData2019.cpp
)
