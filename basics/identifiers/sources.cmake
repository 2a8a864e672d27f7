list(APPEND LIB_SOURCES
  identifiers/Bank.cpp
  identifiers/IBAN.cpp
  identifiers/MikroRachunek.cpp
  identifiers/NIP.cpp
  identifiers/NRS.cpp
  identifiers/PESEL.cpp
  identifiers/RachunekZNip.cpp
  identifiers/TekstIdentyfikatora.cpp
)
list(APPEND LIB_TESTDIRS identifiers/tests)
