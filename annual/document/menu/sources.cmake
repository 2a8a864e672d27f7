list(APPEND LIB_SOURCES
  document/menu/SerializatorMenu.cpp
  document/menu/SerializatorOpcje.cpp
  document/menu/SerializatorStruktura.cpp
  document/menu/StrukturaMenu.cpp
  document/menu/WpisStruktury.cpp
)
list(APPEND LIB_TESTDIRS document/menu/tests)
