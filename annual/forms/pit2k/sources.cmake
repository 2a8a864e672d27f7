list(APPEND LIB_SOURCES
  forms/pit2k/Pit2KPozycje.cpp
  forms/pit2k/Pit2KOblicz.cpp
  forms/pit2k/Pit2KStrona.cpp
  forms/pit2k/Pit2KOtwieranie.cpp
  forms/pit2k/EDeklaracjaPit2K.cpp
  forms/pit2k/EDeklaracjaNaglowekPit2K.cpp
)
list(APPEND LIB_TESTDIRS forms/pit2k/tests)
