list(APPEND LIB_SOURCES
  wizards/KreatorF.cpp
  wizards/KreatorDO.cpp
  wizards/POLEZWIJANE.cpp
  wizards/Kreatory.cpp
)
list(APPEND LIB_TESTDIRS wizards/tests)
