find_package(CURL REQUIRED)
list(APPEND LIB_SOURCES
  biuro/FTPSCLIENT.cpp
  biuro/LOCKFILE.cpp
)
list(APPEND LIB_LINK CURL::libcurl)
