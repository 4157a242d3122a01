list(APPEND VORLANE_SOURCES
  src/text/block_line_reader.cc
  src/text/line_transform.cc
  src/text/page_builder.cc
  src/text/page_engine.cc
  src/text/long_line.cc
  src/text/text_stream.cc
  src/text/utf8.cc
  src/text/code_page_detector.cc
  src/text/character_table.cc
  src/text/text_decoder.cc
  src/host/code_pages.cc)
list(APPEND VORLANE_TESTS
  src/text/engine_test_util.cc
  src/text/block_line_reader_test.cc
  src/text/long_line_test.cc
  src/text/text_stream_test.cc
  src/text/line_transform_test.cc
  src/text/page_builder_test.cc
  src/text/utf8_test.cc
  src/text/code_page_detector_test.cc
  src/text/character_table_test.cc
  src/text/text_decoder_test.cc
  src/host/code_pages_test.cc)
