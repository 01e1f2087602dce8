# Helpers shared by the project's CMake files.

# mireka_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One GoogleTest executable; each of its test cases becomes a CTest test.
# Tests run on Qt's offscreen platform: no display, sound device or network.
function(mireka_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE mireka_testsupport ${T_LIBS} GTest::gtest GTest::gmock)
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen\\;SDL_AUDIODRIVER=dummy\\;MIREKA_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
