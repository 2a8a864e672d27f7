list(APPEND LIB_SOURCES
  Czcionka.cpp
  DrukarkaSystemowa.cpp
  DrukarkaZadanie.cpp
  Drukuj.cpp
  Kolory.cpp
  PrzestrzenPrezentacji.cpp
  WyjscieDruku.cpp
  WyjsciePDF.cpp
  Wydruk.cpp
)
