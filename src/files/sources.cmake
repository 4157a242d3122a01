list(APPEND VORLANE_SOURCES
  src/files/input_files.cc
  src/files/file_descs.cc
  src/files/list_entry.cc
  src/files/listing_line.cc
  src/files/name_pattern.cc
  src/files/capture_scan.cc
  src/files/listing_cache.cc
  src/files/selection_warning.cc
  src/host/directory_listing.cc)
list(APPEND VORLANE_TESTS
  src/files/name_pattern_test.cc
  src/files/listing_line_test.cc
  src/files/list_entry_test.cc
  src/files/listing_cache_test.cc
  src/host/directory_listing_test.cc)
list(APPEND VORLANE_TESTS
  src/files/input_files_test.cc
  src/files/file_descs_test.cc)
