list(APPEND LIB_SOURCES
  tables/DictionaryFunctions.cpp
  tables/DictionaryTables.cpp
  tables/FirmContext.cpp
  tables/SqlStore.cpp
  tables/StructureUpdate.cpp
  tables/TableDictionary.cpp
  tables/TableFunctions.cpp
  tables/TableOpener.cpp
  tables/Xql.cpp
  tables/XqlText.cpp
)
list(APPEND LIB_TESTDIRS tables/tests)
