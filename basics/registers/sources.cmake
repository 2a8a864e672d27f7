list(APPEND LIB_SOURCES
  registers/Ewidencje.cpp
  registers/KsiegowanieAutomatyczne.cpp
  registers/KsiegowanieAutomatyczneKlasa.cpp
  registers/EwidencjeKlasa.cpp
  registers/EwidencjeWybor.cpp
  registers/PoleNumeruEwidencji.cpp
)
list(APPEND LIB_TESTDIRS registers/tests)
