list(APPEND LIB_SOURCES
  edeclaration/EDeklaracja.cpp
  edeclaration/EDeklaracjaWysylka.cpp
  edeclaration/XmlSerializator.cpp
)
