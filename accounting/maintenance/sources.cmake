find_package(LibArchive REQUIRED)
list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ArchiwumFirmy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutomatyczneArchiwum.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BackDown.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BackUp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Biuro.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Deindeksowanie.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Indeksowanie.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IndeksowanieUzupelnienia.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SerwerSqlKonserwacji.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TabeleFirmy.cpp
)
list(APPEND LIB_LINK LibArchive::LibArchive)
list(APPEND LIB_TESTDIRS ${CMAKE_CURRENT_LIST_DIR}/tests)
