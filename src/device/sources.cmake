list(APPEND VORLANE_SOURCES
  src/device/output_spec.cc
  src/device/hex_string.cc
  src/device/output_device.cc
  src/device/failure_handlers.cc)
list(APPEND VORLANE_TESTS
  src/device/output_spec_test.cc
  src/device/hex_string_test.cc)
