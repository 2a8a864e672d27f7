list(APPEND LIB_SOURCES
  forms/dsf1/Dsf1Otwieranie.cpp
  forms/dsf1/Dsf1Pozycje.cpp
  forms/dsf1/Dsf1Reguly.cpp
  forms/dsf1/Dsf1Strony.cpp
  forms/dsf1/EDeklaracjaDsf1.cpp
  forms/dsf1/EDeklaracjaNaglowekDsf1.cpp
)
list(APPEND LIB_TESTDIRS forms/dsf1/tests)
