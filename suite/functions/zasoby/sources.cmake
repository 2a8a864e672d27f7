list(APPEND LIB_SOURCES
  zasoby/BezPoswiadczen.cpp
  zasoby/KONTROLERPLIKOWTYMCZASOWYCH.cpp
  zasoby/PULAZBIOROW.cpp
  zasoby/PYTANIEZMOZLIWOSCIAUKRYCIA.cpp
  zasoby/SQLMANAGER.cpp
  zasoby/OknoKonfiguracjiSQL.cpp
)
list(APPEND LIB_TESTDIRS zasoby/tests)
