list(APPEND VORLANE_SOURCES
  src/options/option_sources.cc
  src/options/option_parser.cc
  src/options/screens.cc
  src/options/validation.cc)
list(APPEND VORLANE_TESTS)
