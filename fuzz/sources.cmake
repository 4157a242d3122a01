# The fuzz entries also run in the unit-test binary: the corpora and the
# regression inputs are replayed through them (no clang needed), and the
# property checks drive whole runs through the same harness.
list(APPEND VORLANE_TESTS
  fuzz/harness.cc
  fuzz/replay_test.cc
  fuzz/property_test.cc)
set_source_files_properties(fuzz/replay_test.cc PROPERTIES
  COMPILE_DEFINITIONS VORLANE_FUZZ_DIR="${CMAKE_CURRENT_LIST_DIR}")
