list(APPEND LIB_SOURCES
  KSEF.cpp
  KSEFAPI.cpp
  KSEFAPIFaktury.cpp
  KSEFAPISesja.cpp
  KSeFException.cpp
  KSeFFormularz.cpp
  KSeFResponse.cpp
  OknaSesjiKSeF.cpp
  OpcjeKSeF.cpp
  RejestracjaKSeF.cpp
  StronaOpcjiKSeF.cpp
)
list(APPEND LIB_TESTDIRS tests)
