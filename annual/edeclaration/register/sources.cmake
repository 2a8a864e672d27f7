list(APPEND LIB_SOURCES
  edeclaration/register/PlanEDeklaracji.cpp
  edeclaration/register/PlanEDeklaracjiPodpis.cpp
  edeclaration/register/PlanEDeklaracjiPodpisDanymi.cpp
  edeclaration/register/PlanEDeklaracjiWysylka.cpp
  edeclaration/register/PlanEDeklaracjiOknoWysylki.cpp
  edeclaration/register/PlanEDeklaracjiKorekty.cpp
  edeclaration/register/PlanEDeklaracjiPliki.cpp
  edeclaration/register/PlanEDeklaracjiWydruki.cpp
  edeclaration/register/DrukujUPO.cpp
  edeclaration/register/OknoRejestru.cpp
)
list(APPEND LIB_TESTDIRS edeclaration/register/tests)
list(APPEND LIB_LINK DepeszerKlient)
