list(APPEND LIB_SOURCES
  archiwa/APPBACKFILE.cpp
  archiwa/AppBackUp.cpp
  archiwa/AppBackDown.cpp
  archiwa/OknoPlikuArchiwum.cpp
)
