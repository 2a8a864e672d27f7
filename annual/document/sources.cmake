list(APPEND LIB_SOURCES
  document/Serializator.cpp
  document/SerializatorPlik.cpp
  document/SerializatorWL.cpp
  document/ZestawFormularzy.cpp
)
list(APPEND LIB_TESTDIRS document/tests)
list(APPEND LIB_TESTDIRS document/lifecycle_tests)
