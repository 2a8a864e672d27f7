list(APPEND LIB_SOURCES
  documents/DokumentKsiegowy.cpp
  documents/NumerDokumentu.cpp
  documents/Pole.cpp
  documents/DatyDokumentu.cpp
  documents/KolumnyKsiazki.cpp
  documents/KontoKsiegowe.cpp
  documents/WartosciKsiegowe.cpp
  documents/KlasaRegul.cpp
  documents/FunkcjeKsiegoweKlasa.cpp
)
list(APPEND LIB_TESTDIRS documents/tests)
