#pragma once
// /PDF at the output seam: the bytes meant for a raw printer go through a PDF
// printer to the real device, so the page engine, the leaf files and the
// printing order keep their one path.
#include <memory>
#include <string>

#include "pdf/pdf_writer.h"
#include "run/run_state.h"

namespace vorlane {

/// With /PDF, before any output: finds the font (a font that cannot be found
/// ends the run, status 255), the paper and the grid; the control strings
/// become what the PDF printer reads (side marks in duplex, nothing else).
void PreparePdf(RunState& s);

/// The device opened on channel 3 with /PDF: a PDF printer in front of it,
/// whose document goes to the device through deliver.
std::unique_ptr<OutputSink> MakePdfChannel(RunState& s, std::unique_ptr<OutputSink> device,
                                           pdf::ByteOutput deliver);

/// A text file printed by the run: its name goes into the document title.
void NoteTitleFile(RunState& s);

}  // namespace vorlane
