list(APPEND LIB_SOURCES
  engine/CPole.cpp
  engine/CPoleSprawdz.cpp
  engine/Formularz.cpp
  engine/FormularzCel.cpp
  engine/FormularzEdycja.cpp
  engine/FormularzFokus.cpp
  engine/FormularzGrzebien.cpp
  engine/FormularzKlawiatura.cpp
  engine/FormularzLinie.cpp
  engine/FormularzMysz.cpp
  engine/FormularzOtwieranie.cpp
  engine/FormularzPokaz.cpp
  engine/FormularzPole.cpp
  engine/FormularzRysuj.cpp
  engine/FormularzSchowek.cpp
  engine/FormularzTekst.cpp
  engine/FormularzUruchom.cpp
  engine/FormularzWybor.cpp
  engine/KlawiszeFormularza.cpp
  engine/StanFormularzy.cpp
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
  engine/FormularzZestawienieDruk.cpp
  engine/FormularzWydruk.cpp
  engine/MagicznaLiczbaWyswietlania.cpp
  engine/ZmienneFormularzy.cpp
)
list(APPEND LIB_TESTDIRS engine/tests)
list(APPEND LIB_TESTDIRS engine/pages_tests)
list(APPEND LIB_TESTDIRS engine/sections_tests)
# The form page engine draws with Qt and prints through Drukarka.
list(APPEND LIB_LINK Qt6::Widgets Drukarka)
