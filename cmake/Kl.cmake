# kl_library(NAME SOURCES... [LINK libs...])
# A shared library of the suite; its headers are included from the repo root
# ("runtime/Value.h").
function(kl_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LINK" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(A_LINK)
    target_link_libraries(${name} PUBLIC ${A_LINK})
  endif()
endfunction()

# kl_test(NAME [GUI] [POSTGRES] SOURCES... LINK libs...)
# One GoogleTest binary; every test in it carries the label of the top folder
# it lives in, so "ctest -L annual" runs one layer.
function(kl_test name)
  cmake_parse_arguments(A "GUI;POSTGRES" "" "SOURCES;LINK" ${ARGN})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" layer "${rel}")
  add_executable(${name} ${A_SOURCES})
  if(A_GUI)
    # Widget tests get a main that makes a QApplication on the offscreen platform.
    target_link_libraries(${name} PRIVATE ${A_LINK} KlTestSupportGui KlTestSupport KlTestMainGui GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE ${A_LINK} KlTestSupport KlTestMain GTest::gtest)
  endif()
  target_compile_options(${name} PRIVATE -include ${PROJECT_SOURCE_DIR}/testsupport/QtPrinters.h)
  target_compile_definitions(${name} PRIVATE
    KL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KL_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared"
    KL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(A_POSTGRES)
    # These tests use the private server that the "postgres" fixture starts;
    # without server binaries they report themselves skipped. The cases of
    # one binary share its database, so they run one after another.
    gtest_discover_tests(${name}
      PROPERTIES LABELS ${layer}
                 ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                 TIMEOUT 300
                 FIXTURES_REQUIRED postgres
                 RESOURCE_LOCK "postgres_${name}"
      DISCOVERY_TIMEOUT 60)
  else()
    # A test that waits on a real dialog under the offscreen platform would
    # wait for ever: it fails after the time-out instead.
    gtest_discover_tests(${name}
      PROPERTIES LABELS ${layer}
                 ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                 TIMEOUT 300
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# kl_gather()
# Reads every sources.cmake one or two folders below the current one. Each
# folder lists its own files there, so that work on one folder never touches
# another's list:
#   list(APPEND LIB_SOURCES folder/File.cpp ...)   # paths from the library root
#   list(APPEND LIB_LINK SomeLib)                   # extra libraries, if any
#   list(APPEND LIB_TESTDIRS folder/tests)          # test folders, if any
macro(kl_gather)
  set(LIB_SOURCES)
  set(LIB_LINK)
  set(LIB_TESTDIRS)
  file(GLOB _kl_parts CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*/sources.cmake
    ${CMAKE_CURRENT_SOURCE_DIR}/*/*/sources.cmake)
  list(SORT _kl_parts)
  foreach(_kl_part IN LISTS _kl_parts)
    include(${_kl_part})
  endforeach()
endmacro()

# kl_gathered_tests(): adds the test folders the fragments listed.
macro(kl_gathered_tests)
  if(KL_BUILD_TESTS)
    foreach(_kl_dir IN LISTS LIB_TESTDIRS)
      add_subdirectory(${_kl_dir})
    endforeach()
  endif()
endmacro()
