list(APPEND LIB_SOURCES
  settlements/FunkcjeRozliczeniaWartosci.cpp
  settlements/FunkcjeRozliczeniaZaplaty.cpp
  settlements/FunkcjeRozliczeniaTerminarz.cpp
  settlements/FunkcjeRozliczeniaDokumentu.cpp
  settlements/FunkcjeRozliczeniaKlasa.cpp
  settlements/BlokPolaR.cpp
)
list(APPEND LIB_TESTDIRS settlements/tests)
