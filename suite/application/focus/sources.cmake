list(APPEND LIB_SOURCES
  focus/IgnorowanieFokusu.cpp
)
