list(APPEND LIB_SOURCES
  Decimal.cpp
  Value.cpp
  CodePage.cpp
  FunctionRegistry.cpp
  ClassRegistry.cpp
  Serializer.cpp
  Conversions.cpp
)
list(APPEND LIB_TESTDIRS tests)
