list(APPEND LIB_SOURCES
  DialogPresenter.cpp
  Dialogs.cpp
  MessageBoxPresenter.cpp
  ScriptedDialogs.cpp
  RaiseError.cpp
  Rounding.cpp
  Paths.cpp
  Processes.cpp
  TextFunctions.cpp
  Registry.cpp
  OpenWeb.cpp
  Cache.cpp
  BezPolskichZnakow.cpp
  EventLoop.cpp
  StrTrim.cpp
  Tablice.cpp
  Daty.cpp
  BlokPola.cpp
)
list(APPEND LIB_TESTDIRS tests)
list(APPEND LIB_TESTDIRS eventloop_tests)
