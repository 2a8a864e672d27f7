list(APPEND LIB_SOURCES
  widgets/RAMKAPRZYCISKOW.cpp
  widgets/POLEZAZNACZENIA.cpp
  widgets/POLEOPISU.cpp
  widgets/OknoNormalne.cpp
  widgets/LAYOUTMANAGER.cpp
  widgets/HYPERLACZE.cpp
  widgets/CZCIONKA.cpp
  widgets/IkonaRdzenia.cpp
  widgets/OknaPulpitu.cpp
  widgets/OknoModalne.cpp
  widgets/OknoSkalowalne.cpp
  widgets/OknoWyboruPliku.cpp
  widgets/PodzialOkna.cpp
  widgets/PoleRozgalezione.cpp
  widgets/PoleRozgalezioneItem.cpp
  widgets/PolozenieOdDolu.cpp
  widgets/PrzyciskZIkona.cpp
  widgets/PytanieNaCzas.cpp
  widgets/Wielokat.cpp
)
list(APPEND LIB_LINK Qt6::Widgets Funkcje)
list(APPEND LIB_TESTDIRS widgets/tests)
