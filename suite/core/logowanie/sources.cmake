list(APPEND LIB_SOURCES
  logowanie/LOGOWANIE.cpp
)
