list(APPEND VORLANE_SOURCES
  src/files/input_files.cc
  src/files/file_descs.cc
  src/files/list_entry.cc
  src/files/listing_line.cc
  src/files/name_pattern.cc
  src/files/capture_scan.cc
  src/host/directory_listing.cc)
list(APPEND VORLANE_TESTS)
