list(APPEND LIB_SOURCES
  dbf/ByteRangeLock.cpp
  dbf/DbfTable.cpp
  dbf/FieldCodec.cpp
  dbf/FileIo.cpp
  dbf/MemoFile.cpp
  dbf/RecordFile.cpp
  dbf/RecordLocks.cpp
  dbf/TableHeader.cpp
  dbf/TableListener.cpp
)
list(APPEND LIB_TESTDIRS dbf/tests)
