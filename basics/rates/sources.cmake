list(APPEND LIB_SOURCES
  rates/KodKraju.cpp
  rates/KodKrajuWTekscie.cpp
  rates/KrajRekord.cpp
  rates/TabeleWalutIKrajow.cpp
  rates/Waluta.cpp
)
list(APPEND LIB_TESTDIRS rates/tests)
