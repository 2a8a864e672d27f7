list(APPEND LIB_SOURCES
  engine/CPole.cpp
  engine/CPoleSprawdz.cpp
  engine/Formularz.cpp
  engine/FormularzDane.cpp
  engine/FormularzDanePole.cpp
  engine/FormularzDaneTozsamosc.cpp
  engine/FormularzDaneWymiana.cpp
  engine/FormularzZestawienie.cpp
  engine/FormularzZestawienieDolaczanie.cpp
  engine/FormularzZestawienieDzieci.cpp
  engine/FormularzZestawienieEDeklaracje.cpp
  engine/FormularzZestawienieFormularze.cpp
  engine/FormularzZestawienieStrumien.cpp
  engine/FormularzZestawienieWL.cpp
  engine/MagicznaLiczbaWyswietlania.cpp
  engine/ZmienneFormularzy.cpp
)
list(APPEND LIB_TESTDIRS engine/tests)
