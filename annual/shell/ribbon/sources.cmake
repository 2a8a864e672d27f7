list(APPEND LIB_SOURCES
  shell/ribbon/KorektaZestawienia.cpp
  shell/ribbon/MenuOkna.cpp
  shell/ribbon/OknoWstazka.cpp
  shell/ribbon/UkladOkna.cpp
  shell/ribbon/UstawieniaWstazki.cpp
  shell/ribbon/WarunkiWstazki.cpp
  shell/ribbon/WstazkaOkna.cpp
)
list(APPEND LIB_TESTDIRS shell/ribbon/tests)
