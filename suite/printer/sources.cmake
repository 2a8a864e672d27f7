list(APPEND LIB_SOURCES
  Czcionka.cpp
  DrukarkaSystemowa.cpp
  DrukarkaZadanie.cpp
  Kolory.cpp
  PrzestrzenPrezentacji.cpp
  WyjscieDruku.cpp
  WyjsciePDF.cpp
)
