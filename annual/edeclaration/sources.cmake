list(APPEND LIB_SOURCES
  edeclaration/EDeklaracja.cpp
  edeclaration/EDeklaracjaAdres.cpp
  edeclaration/EDeklaracjaIdentyfikator.cpp
  edeclaration/EDeklaracjaInterfejs.cpp
  edeclaration/EDeklaracjaKontrole.cpp
  edeclaration/EDeklaracjaNaglowek.cpp
  edeclaration/EDeklaracjaOkno.cpp
  edeclaration/EDeklaracjaPodmiot.cpp
  edeclaration/EDeklaracjaPozycja.cpp
  edeclaration/EDeklaracjaPozycje.cpp
  edeclaration/EDeklaracjaSlownik.cpp
  edeclaration/EDeklaracjaUstawienia.cpp
  edeclaration/EDeklaracjaWspolne.cpp
  edeclaration/EDeklaracjaWspolnePola.cpp
  edeclaration/EDeklaracjaWysylka.cpp
  edeclaration/EDeklaracjaXML.cpp
  edeclaration/EdekUtils.cpp
  edeclaration/XmlSerializator.cpp
)
list(APPEND LIB_TESTDIRS edeclaration/tests)
