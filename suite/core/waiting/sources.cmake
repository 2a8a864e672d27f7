list(APPEND LIB_SOURCES
  waiting/OknoOczekiwania.cpp
  waiting/OKNOPOSTEPU.cpp
  waiting/ObserwatorOkien.cpp
)
list(APPEND LIB_LINK Qt6::Widgets)
list(APPEND LIB_TESTDIRS waiting/tests)
