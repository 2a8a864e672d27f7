find_package(LibXml2 REQUIRED)
list(APPEND LIB_SOURCES
  documents/XMLDOCUMENT.cpp
  documents/JSONDOCUMENT.cpp
  documents/INIFILE.cpp
  documents/Ustawienia.cpp
  documents/SLOWNIK.cpp
)
list(APPEND LIB_LINK LibXml2::LibXml2 Funkcje)
list(APPEND LIB_TESTDIRS documents/tests)
