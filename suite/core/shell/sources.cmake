list(APPEND LIB_SOURCES
  shell/OstatniePliki.cpp
)
list(APPEND LIB_TESTDIRS shell/tests)
