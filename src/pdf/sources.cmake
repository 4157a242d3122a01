# The program's side of the PDF back end: paper names, and the module it
# loads for /PDF.
list(APPEND VORLANE_SOURCES
  src/pdf/paper.cc
  src/pdf/pdf_module.cc
  src/host/program_module.cc)
# The back end itself, built into that module (src/pdf/module.cc) with the
# libraries it links; the unit tests link it directly.
list(APPEND VORLANE_PDF_SOURCES
  src/pdf/text_printer.cc
  src/pdf/pdf_writer.cc
  src/pdf/flate.cc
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
  src/pdf/page_compressor_test.cc
  src/pdf/pdf_module_test.cc
  src/host/program_module_test.cc)
