list(APPEND LIB_SOURCES
  shell/APPQUIT.cpp
  shell/KLGlowneOkno.cpp
  shell/KLGrupaZakladek.cpp
  shell/MAIN.cpp
  shell/Okno.cpp
  shell/PetlaGlowna.cpp
  shell/SuwakFormularza.cpp
  shell/ZakladkaFormularza.cpp
  shell/WierszPolecen.cpp
  shell/WyborPlikuEDeklaracji.cpp
  shell/ZmiennePubliczne.cpp
)
list(APPEND LIB_TESTDIRS shell/tests)
