list(APPEND VORLANE_SOURCES
  src/run/console.cc
  src/run/main_sequence.cc
  src/run/pending_row_console.cc
  src/run/run_state.cc
  src/run/text_codes.cc)
list(APPEND VORLANE_TESTS
  src/run/console_test.cc
  src/run/main_sequence_test.cc
  src/run/pending_row_console_test.cc
  src/run/text_codes_test.cc)
