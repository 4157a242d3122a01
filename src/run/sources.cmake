list(APPEND VORLANE_SOURCES
  src/run/console.cc
  src/run/main_sequence.cc)
list(APPEND VORLANE_TESTS)
