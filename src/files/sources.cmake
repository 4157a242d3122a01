list(APPEND VORLANE_SOURCES
  src/files/input_files.cc
  src/files/file_descs.cc
  src/files/list_entry.cc)
list(APPEND VORLANE_TESTS)
