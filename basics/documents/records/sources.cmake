list(APPEND LIB_SOURCES
  documents/records/KopiowanieWierszy.cpp
  documents/records/OkresyDokumentu.cpp
  documents/records/PolaOpisowe.cpp
  documents/records/WyszukajDokument.cpp
)
list(APPEND LIB_TESTDIRS documents/records/tests)
