list(APPEND LIB_SOURCES
  bridge/Kalmir.cpp
  bridge/KalmirLauncher.cpp
  bridge/KalmirLauncherPozycje.cpp
  bridge/KatalogProgramu.cpp
  bridge/KLBinEksport.cpp
  bridge/KLWersjaNaDuza.cpp
  bridge/KLZestawFormularzy.cpp
)
list(APPEND LIB_TESTDIRS bridge/tests)
