list(APPEND LIB_SOURCES
  forms/pit37/Pit37Pozycje.cpp
  forms/pit37/Pit37Otwieranie.cpp
  forms/pit37/Pit37Strona1.cpp
  forms/pit37/Pit37Strona2.cpp
  forms/pit37/Pit37TabelaDochodow.cpp
  forms/pit37/Pit37Strona3.cpp
  forms/pit37/Pit37Strona4.cpp
  forms/pit37/Pit37Strona5.cpp
  forms/pit37/Pit37Oblicz.cpp
  forms/pit37/Pit37Dochody.cpp
  forms/pit37/Pit37Podatek.cpp
  forms/pit37/Pit37Sumatory.cpp
  forms/pit37/EDeklaracjaPit37.cpp
  forms/pit37/EDeklaracjaPit37Pozycje.cpp
  forms/pit37/EDeklaracjaNaglowekPit37.cpp
)
list(APPEND LIB_TESTDIRS forms/pit37/tests)
