list(APPEND LIB_SOURCES
  widgets/IkonaRdzenia.cpp
  widgets/OknoModalne.cpp
  widgets/PoleRozgalezione.cpp
  widgets/PoleRozgalezioneItem.cpp
  widgets/PolozenieOdDolu.cpp
  widgets/PrzyciskZIkona.cpp
  widgets/PytanieNaCzas.cpp
)
list(APPEND LIB_LINK Qt6::Widgets Funkcje)
