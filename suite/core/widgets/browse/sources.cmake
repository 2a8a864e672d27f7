list(APPEND LIB_SOURCES
  widgets/browse/BITMAPA.cpp
  widgets/browse/EXTENDEDTHREAD.cpp
  widgets/browse/NAPIS.cpp
  widgets/browse/NawigacjaObszaru.cpp
  widgets/browse/ObrazyRdzenia.cpp
  widgets/browse/POLETEKSTOWE.cpp
  widgets/browse/PrzegladarkaSkalowalna.cpp
  widgets/browse/RYSUNEK.cpp
  widgets/browse/StatykaSkalowalna.cpp
)
list(APPEND LIB_LINK Qt6::Widgets)
list(APPEND LIB_TESTDIRS widgets/browse/tests)
