list(APPEND LIB_SOURCES
  PORTAL.cpp
  PORTALAPI.cpp
  PortalDokumenty.cpp
)
list(APPEND LIB_TESTDIRS tests)
