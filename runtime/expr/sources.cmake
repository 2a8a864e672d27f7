list(APPEND LIB_SOURCES
  expr/BuiltinFunctions.cpp
  expr/ConversionFunctions.cpp
  expr/DateFunctions.cpp
  expr/EvalState.cpp
  expr/Evaluator.cpp
  expr/ExprContext.cpp
  expr/ExprError.cpp
  expr/Expression.cpp
  expr/FunctionArgs.cpp
  expr/Lexer.cpp
  expr/Literal.cpp
  expr/NumberFunctions.cpp
  expr/Operators.cpp
  expr/Parser.cpp
  expr/TextFunctions.cpp
  expr/ValueFunctions.cpp
)
list(APPEND LIB_TESTDIRS expr/tests)
