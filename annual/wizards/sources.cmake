list(APPEND LIB_SOURCES
  wizards/KreatorF.cpp
  wizards/KreatorDO.cpp
  wizards/POLEZWIJANE.cpp
  wizards/Kreatory.cpp
  wizards/KreatorPit11.cpp
  wizards/KreatorPit11Zapisz.cpp
  wizards/PrzegladarkaPit11.cpp
  wizards/PrzegladarkaPit11Zrodla.cpp
  wizards/KreatorUSOkno.cpp
  wizards/TabelaKODUS.cpp
  wizards/KreatorOPPOkno.cpp
  wizards/TabelaOPP.cpp
  wizards/TabelaProgramu.cpp
  wizards/PolaListyKreatora.cpp
  wizards/KreatorDS.cpp
  wizards/TabelaDS.cpp
  wizards/PrzeliczIPokaz.cpp
  wizards/ObszarListyKreatora.cpp
)
list(APPEND LIB_TESTDIRS wizards/tests)
