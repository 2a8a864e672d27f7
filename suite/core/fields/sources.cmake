list(APPEND LIB_SOURCES
  fields/PoleZwijane.cpp
)
list(APPEND LIB_LINK Qt6::Widgets)
list(APPEND LIB_TESTDIRS fields/tests)
