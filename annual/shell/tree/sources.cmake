list(APPEND LIB_SOURCES
  shell/tree/IkonyMenuFormularzy.cpp
  shell/tree/MenuFormularzy.cpp
  shell/tree/MenuFormularzyFormularz.cpp
)
