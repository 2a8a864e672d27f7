list(APPEND LIB_SOURCES
  mainwindow/GlowneOkno.cpp
  mainwindow/OKNOEDYCJINOTATEK.cpp
  mainwindow/XBPCUSTOMMENU.cpp
  mainwindow/XBPTOOLBAR.cpp
)
list(APPEND LIB_TESTDIRS mainwindow/tests)
