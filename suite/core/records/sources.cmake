list(APPEND LIB_SOURCES
  records/EnumeratorRekordow.cpp
)
list(APPEND LIB_LINK Funkcje)
