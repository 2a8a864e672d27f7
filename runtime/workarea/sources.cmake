list(APPEND LIB_SOURCES
  workarea/DbfWorkArea.cpp
  workarea/FileNames.cpp
  workarea/IndexKey.cpp
  workarea/RecordContext.cpp
  workarea/RowsWorkArea.cpp
  workarea/TableIndexes.cpp
  workarea/TablePool.cpp
  workarea/WorkArea.cpp
  workarea/WorkAreas.cpp
)
list(APPEND LIB_TESTDIRS workarea/tests)
