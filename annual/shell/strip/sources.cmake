list(APPEND LIB_SOURCES
  shell/strip/PasekPrzewijania.cpp
  shell/strip/UkladZakladek.cpp
)
list(APPEND LIB_TESTDIRS shell/strip/tests)
