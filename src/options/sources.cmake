list(APPEND VORLANE_SOURCES
  src/options/option_sources.cc
  src/options/option_parser.cc
  src/options/number_conversion.cc
  src/options/screens.cc
  src/options/machine_info.cc
  src/options/validation.cc
  src/options/geometry.cc
  src/host/command_tail.cc)
list(APPEND VORLANE_TESTS
  src/options/option_sources_test.cc
  src/options/option_parser_test.cc
  src/options/number_conversion_test.cc
  src/options/screens_test.cc
  src/options/machine_info_test.cc
  src/options/validation_test.cc
  src/options/geometry_test.cc
  src/host/command_tail_test.cc)
