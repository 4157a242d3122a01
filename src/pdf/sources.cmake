list(APPEND VORLANE_SOURCES
  src/pdf/text_printer.cc
  src/pdf/pdf_writer.cc
  src/pdf/flate.cc
  src/pdf/paper.cc
  src/pdf/font_set.cc
  src/pdf/pdf_document.cc
  src/pdf/page_compressor.cc
  src/pdf/pdf_sink.cc
  src/host/quiet_thread.cc)
list(APPEND VORLANE_TESTS
  src/pdf/text_printer_test.cc
  src/pdf/pdf_writer_test.cc
  src/pdf/paper_test.cc
  src/pdf/pdf_document_test.cc
  src/pdf/page_compressor_test.cc)
