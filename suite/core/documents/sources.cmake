find_package(LibXml2 REQUIRED)
list(APPEND LIB_SOURCES
  documents/XMLDOCUMENT.cpp
  documents/JSONDOCUMENT.cpp
  documents/INIFILE.cpp
  documents/odczytajTekst.cpp
  documents/Ustawienia.cpp
  documents/SLOWNIK.cpp
)
list(APPEND LIB_LINK LibXml2::LibXml2 Funkcje)
list(APPEND LIB_TESTDIRS documents/tests)
# The XAdES signature: XML-DSig through xmlsec over OpenSSL, and tokens
# through p11-kit.
find_package(PkgConfig REQUIRED)
pkg_check_modules(XMLSEC1_OPENSSL REQUIRED IMPORTED_TARGET xmlsec1-openssl)
pkg_check_modules(P11KIT REQUIRED IMPORTED_TARGET p11-kit-1)
list(APPEND LIB_SOURCES documents/PodpisXades.cpp)
list(APPEND LIB_LINK PkgConfig::XMLSEC1_OPENSSL PkgConfig::P11KIT)
