list(APPEND LIB_SOURCES
  documents/lifecycle/FunkcjeKSeF.cpp
  documents/lifecycle/IdentyfikatoryDokumentu.cpp
  documents/lifecycle/KorektyIZleDlugi.cpp
  documents/lifecycle/ObrazyDokumentow.cpp
  documents/lifecycle/OknoPotwierdzeniaDokumentowMagazynowych.cpp
  documents/lifecycle/TerminyIPrzychody.cpp
  documents/lifecycle/UsuwanieDokumentu.cpp
)
list(APPEND LIB_TESTDIRS documents/lifecycle/tests)
