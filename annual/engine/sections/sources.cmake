list(APPEND LIB_SOURCES
  engine/sections/FokusOknaGlownego.cpp
  engine/sections/KreatorOPP.cpp
  engine/sections/KreatorUS.cpp
  engine/sections/PodatekWgSkali.cpp
  engine/sections/SekcjaArt45Ust3c.cpp
  engine/sections/SekcjaInformacjeUzupelniajace.cpp
  engine/sections/SekcjaKDR.cpp
  engine/sections/SekcjaNalezneZaliczki.cpp
  engine/sections/SekcjaRamkaZMiesiacami.cpp
  engine/sections/SekcjaWniosekOPP.cpp
  engine/sections/SekcjeAdres.cpp
  engine/sections/SekcjeIdentyfikacja.cpp
  engine/sections/SekcjeMiejsceICel.cpp
  engine/sections/SekcjeNipPesel.cpp
  engine/sections/SekcjeStrony.cpp
  engine/sections/SprawdzanieIdentyfikatorow.cpp
)
