list(APPEND LIB_SOURCES
  profile/YearProfile.cpp
)
list(APPEND LIB_TESTDIRS profile/tests)
