list(APPEND LIB_SOURCES
  partners/Kontrahent.cpp
  partners/KontrahentAdres.cpp
  partners/KontrahentZamiana.cpp
  partners/KontrahentSzukanie.cpp
  partners/KontrahentTeksty.cpp
  partners/ObiektDanychKontrahenta.cpp
  partners/WierszBiezacy.cpp
  partners/Wspolnik.cpp
)
list(APPEND LIB_TESTDIRS partners/tests)
