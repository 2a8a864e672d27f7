list(APPEND LIB_SOURCES
  shell/DrogaZdarzenia.cpp
  shell/ObiektWatkuGui.cpp
  shell/OstatniePliki.cpp
)
list(APPEND LIB_TESTDIRS shell/tests)
