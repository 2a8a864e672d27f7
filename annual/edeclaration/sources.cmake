list(APPEND LIB_SOURCES
  edeclaration/EDeklaracja.cpp
  edeclaration/XmlSerializator.cpp
)
