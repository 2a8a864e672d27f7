find_package(LibArchive REQUIRED)
list(APPEND LIB_SOURCES
  archiwa/ZIP.cpp
)
list(APPEND LIB_LINK LibArchive::LibArchive)
