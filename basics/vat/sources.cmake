list(APPEND LIB_SOURCES
  vat/PrzeliczenieKursem.cpp
  vat/StawkiVAT.cpp
  vat/StawkiVATKolumny.cpp
  vat/StawkiVATKraje.cpp
  vat/StawkiVATOkresy.cpp
  vat/StawkiVATPole.cpp
  vat/StawkiVATWartosci.cpp
  vat/TabelaStVat.cpp
)
list(APPEND LIB_TESTDIRS vat/tests)
