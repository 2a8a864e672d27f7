list(APPEND LIB_SOURCES
  widgets/ribbon/MenuPodreczne.cpp
  widgets/ribbon/ObrazyWstazki.cpp
  widgets/ribbon/PrzyciskWstazki.cpp
  widgets/ribbon/RIBBON.cpp
  widgets/ribbon/RIBBONBUTTON.cpp
  widgets/ribbon/RIBBONSECTION.cpp
  widgets/ribbon/RIBBONTAB.cpp
)
list(APPEND LIB_TESTDIRS widgets/ribbon/tests)
