list(APPEND LIB_SOURCES
  shell/APPQUIT.cpp
  shell/KLGrupaZakladek.cpp
  shell/SuwakFormularza.cpp
  shell/ZakladkaFormularza.cpp
  shell/ZmiennePubliczne.cpp
)
