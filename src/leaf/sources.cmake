list(APPEND VORLANE_SOURCES
  src/leaf/leaf_geometry.cc
  src/leaf/page_header.cc
  src/leaf/side_buffer.cc
  src/leaf/leaf_file.cc
  src/leaf/leaf_printer.cc
  src/leaf/verbose_display.cc)
list(APPEND VORLANE_TESTS
  src/leaf/leaf_geometry_test.cc
  src/leaf/page_header_test.cc
  src/leaf/side_buffer_test.cc
  src/leaf/leaf_file_test.cc
  src/leaf/leaf_printer_test.cc
  src/leaf/verbose_display_test.cc)
