list(APPEND LIB_SOURCES
  rates/KodKraju.cpp
  rates/Kursy.cpp
  rates/KursyEBC.cpp
  rates/KursyNBP.cpp
  rates/SladKursow.cpp
  rates/TabelaKURS.cpp
  rates/UstawieniaKursow.cpp
  rates/WatekPobierania.cpp
  rates/KodKrajuWTekscie.cpp
  rates/KrajRekord.cpp
  rates/TabeleWalutIKrajow.cpp
  rates/Waluta.cpp
)
list(APPEND LIB_TESTDIRS rates/tests)
