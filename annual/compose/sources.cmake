list(APPEND LIB_SOURCES
  compose/PomocnikKreatoraZestawienia.cpp
  compose/PomocnikKreatoraZestawieniaWiersze.cpp
  compose/WierszPomocnikaKreatoraZestawienia.cpp
  compose/IkonaWierszaZestawienia.cpp
  compose/OknoNowegoZestawu.cpp
  compose/Kreator.cpp
  compose/KrokKreatora.cpp
  compose/PoleKreatora.cpp
  compose/POLEWYBIORCZE.cpp
  compose/POLEDATY.cpp
  compose/POLELICZBY.cpp
  compose/POLEOBROTOWE.cpp
  compose/POLEOPISU.cpp
  compose/POLEZAZNACZENIA.cpp
  compose/OdlaczFormularz.cpp
  compose/DolaczanieFormularza.cpp
  compose/OknaSkladu.cpp
  compose/DolaczFormularz.cpp
  compose/KreatorDodajUsunMalzonka.cpp
  compose/PrzedeklarowanieFormularzy.cpp
  compose/ListaRozwijana.cpp
)
list(APPEND LIB_TESTDIRS compose/tests)
