list(APPEND VORLANE_SOURCES
  src/text/block_line_reader.cc
  src/text/line_transform.cc
  src/text/page_builder.cc
  src/text/page_engine.cc)
list(APPEND VORLANE_TESTS
  src/text/engine_test_util.cc
  src/text/block_line_reader_test.cc
  src/text/line_transform_test.cc
  src/text/page_builder_test.cc)
