list(APPEND LIB_SOURCES
  index/CdxFile.cpp
  index/CdxLeafCodec.cpp
  index/CdxTag.cpp
  index/CdxTagHeader.cpp
  index/CdxTree.cpp
  index/CdxWriter.cpp
  index/IndexFile.cpp
  index/IndexFileWriter.cpp
  index/IndexKeys.cpp
  index/IndexNodeCache.cpp
  index/IndexNodeStore.cpp
  index/IndexOrder.cpp
  index/IndexTree.cpp
  index/KeyCollation.cpp
  index/NtxHeader.cpp
  index/NtxIndex.cpp
  index/NtxTree.cpp
  index/NtxWriter.cpp
)
list(APPEND LIB_TESTDIRS index/tests)
