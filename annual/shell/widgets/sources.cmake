list(APPEND LIB_SOURCES
  shell/widgets/KLProstaPrzegladarka.cpp
  shell/widgets/PrzyciskGrafika.cpp
  shell/widgets/PrzyciskPrzezroczystyZIkona.cpp
  shell/widgets/ZasobyProgramu.cpp
)
list(APPEND LIB_TESTDIRS shell/widgets/tests)
