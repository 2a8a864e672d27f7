find_package(CURL REQUIRED)
list(APPEND LIB_SOURCES
  net/Sygnal.cpp
  net/HttpKlient.cpp
)
list(APPEND LIB_LINK CURL::libcurl)
list(APPEND LIB_TESTDIRS net/tests)
