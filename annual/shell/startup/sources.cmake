list(APPEND LIB_SOURCES
  shell/startup/HakiProgramu.cpp
  shell/startup/INICJALIZACJA.cpp
  shell/startup/RDZEN.cpp
  shell/startup/REJESTRUJ.cpp
  shell/startup/SYSTEMPOMOCY.cpp
  shell/startup/UslugiStartowe.cpp
  shell/startup/ZmienneProgramu.cpp
)
list(APPEND LIB_LINK Aplikacja Firma Drukarka)
list(APPEND LIB_TESTDIRS shell/startup/tests)
