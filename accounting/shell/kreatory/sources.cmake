list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CzesciKreatora.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HistoriaZmian.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Nowosci.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObrazyKreatorow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OknoKreatora.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OknoKreatoraModalne.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PierwszyStart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PowiadomienieOAktualizacjach.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PowiadomienieOArchiwum.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UstawieniaPowiadomien.cpp
)
list(APPEND LIB_TESTDIRS ${CMAKE_CURRENT_LIST_DIR}/tests)
