# Checked builds, each configured in a build folder of its own (see scripts/build):
#   VELKADO_SANITIZE  every target with AddressSanitizer and UndefinedBehaviorSanitizer;
#                     undefined behaviour halts the program instead of being reported only.
#   VELKADO_FUZZ      the same with clang, the libraries also instrumented for libFuzzer's
#                     coverage, and the fuzz targets of fuzz/ (target "fuzzers").
option(VELKADO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VELKADO_FUZZ "Build the libFuzzer targets (clang only)" OFF)

if(VELKADO_SANITIZE OR VELKADO_FUZZ)
  set(velkado_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # Line tables are all a sanitizer's report needs; full debug information made the
  # checked build several times the size of the normal one.
  # -O1, the sanitizers' usual level, after the build type's -O2 so that it wins: about a
  # quarter less compiler time.
  add_compile_options(${velkado_sanitizers} -g1 -O1)
  add_link_options(-fsanitize=address,undefined)
endif()

if(VELKADO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VELKADO_FUZZ needs clang: configure with CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
