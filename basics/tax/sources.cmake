list(APPEND LIB_SOURCES
  tax/CzyOdliczacKwoteWolna.cpp
  tax/KwotaPrzychoduWgStawki.cpp
  tax/PodatekDochodowy.cpp
  tax/PodatekDochodowyKlasa.cpp
  tax/Ryczalt.cpp
  tax/RozliczenieKwartalne.cpp
  tax/RozliczenieKwartalneKlasa.cpp
  tax/StawkiRyczaltu.cpp
  tax/StawkiRyczaltuFunkcje.cpp
  tax/Szablony.cpp
  tax/SzablonyKlasa.cpp
)
list(APPEND LIB_TESTDIRS tax/tests)
