list(APPEND LIB_SOURCES
  forms/pitds/PitDSPozycje.cpp
  forms/pitds/PitDSOblicz.cpp
  forms/pitds/PitDSOtwieranie.cpp
  forms/pitds/EDeklaracjaPitDS.cpp
  forms/pitds/EDeklaracjaNaglowekPitDS.cpp
  forms/pitds/PitDSStrona1.cpp
  forms/pitds/PitDSStrona2.cpp
  forms/pitds/PitDSStrona3.cpp
)
list(APPEND LIB_TESTDIRS forms/pitds/tests)
