list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BlokadaKontroli.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HakiProgramu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/INICJALIZACJA.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MAIN.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UslugiStartu.cpp
  # What binds the program's parts to the start-up.
  ${CMAKE_CURRENT_LIST_DIR}/UslugiKonserwacji.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UslugiKreatorow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UslugiOkna.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UslugiOpcji.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UslugiPetli.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UslugiRegul.cpp
)
list(APPEND LIB_LINK Faktel Portal Daredozi)
list(APPEND LIB_TESTDIRS ${CMAKE_CURRENT_LIST_DIR}/tests)
