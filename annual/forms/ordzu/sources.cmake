list(APPEND LIB_SOURCES
  forms/ordzu/UslugiOrdZU.cpp
)
