list(APPEND VORLANE_SOURCES
  src/pdf/text_printer.cc
  src/pdf/pdf_writer.cc
  src/pdf/flate.cc
  src/pdf/paper.cc
  src/pdf/font_set.cc
  src/pdf/pdf_document.cc
  src/pdf/pdf_sink.cc)
