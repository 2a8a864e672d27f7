list(APPEND LIB_SOURCES
  help/AdresProduktu.cpp
  help/OPROGRAMIE.cpp
  help/POLITYKAPRYWATNOSCI.cpp
  help/POMOCTECHNICZNA.cpp
  help/POMOCZDALNA.cpp
  help/SPRAWDZWERSJE.cpp
)
