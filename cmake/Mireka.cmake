# Helpers shared by the project's CMake files.

# mireka_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2 [SERIAL]
#                 [SCREENS screens.json])
# One GoogleTest executable; each of its test cases becomes a CTest test.
# Tests run on Qt's offscreen platform: no display, sound device or network.
# Its one 800 x 600 screen, unless SCREENS names a file of the screens to
# have instead (the offscreen platform's configuration file).
# SERIAL runs its cases alone (Qt's file dialogs read folders in a thread of
# their own and answer late on a loaded machine). No case may take more than
# two minutes: a hang fails at once instead of holding the whole run.
function(mireka_add_test)
  cmake_parse_arguments(T "SERIAL" "NAME;SCREENS" "SOURCES;LIBS" ${ARGN})
  set(_serial "")
  if(T_SERIAL)
    set(_serial RUN_SERIAL TRUE)
  endif()
  set(_platform offscreen)
  if(T_SCREENS)
    set(_platform offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/${T_SCREENS})
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE mireka_testsupport ${T_LIBS} GTest::gtest GTest::gmock)
  # A parameterised case is listed under the name its generator gives
  # (tests/support/casename.h), without the printed parameter: CMake would
  # append that to a named case whole, raw bytes and all.
  gtest_discover_tests(${T_NAME}
    NO_PRETTY_VALUES
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 ${_serial}
      # One variable only: the discovered tests' properties are written out
      # as separate words, so a list would reach a test as its first entry
      # alone. The test entry point sets the silent sound driver itself.
      ENVIRONMENT "QT_QPA_PLATFORM=${_platform}")
endfunction()
