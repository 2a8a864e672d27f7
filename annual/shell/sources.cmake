list(APPEND LIB_SOURCES
  shell/APPQUIT.cpp
  shell/ZmiennePubliczne.cpp
)
