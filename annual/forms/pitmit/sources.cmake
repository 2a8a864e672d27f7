list(APPEND LIB_SOURCES
  forms/pitmit/PitMITPozycje.cpp
  forms/pitmit/PitMITOblicz.cpp
  forms/pitmit/PitMITOtwieranie.cpp
  forms/pitmit/PitMITStrona.cpp
  forms/pitmit/EDeklaracjaPitMIT.cpp
  forms/pitmit/EDeklaracjaNaglowekPitMIT.cpp
)
list(APPEND LIB_TESTDIRS forms/pitmit/tests)
