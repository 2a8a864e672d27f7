list(APPEND LIB_SOURCES
  engine/summators/PrzychodyZPitZg.cpp
  engine/summators/RysujSumator.cpp
  engine/summators/Sumator.cpp
  engine/summators/SumatorDochodZagranica.cpp
  engine/summators/SumatorPITX1.cpp
  engine/summators/SumatorPITX2.cpp
  engine/summators/SumatorPITX2_98.cpp
  engine/summators/SumatorZaokraglenia.cpp
  engine/summators/Sumatory.cpp
)
