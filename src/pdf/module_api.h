#pragma once
/* The door of the PDF module: a table of C functions that the program finds
 * in the module it loads for /PDF. The module has a C++ library of its own,
 * so only pointers, lengths, numbers and callbacks cross; no call throws
 * (a callback of the program that fails returns non-zero, and the module
 * returns at once). Change the table only with its version. */
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The exported table (a VorlanePdfModule) and the version this program takes. */
#define VORLANE_PDF_MODULE_TABLE "vorlane_pdf_module"
#define VORLANE_PDF_MODULE_VERSION 1

/* Results besides 0 and the error numbers of the output. */
#define VORLANE_PDF_NO_MEMORY (-1) /* memory ran out in the module */
#define VORLANE_PDF_FAILED (-2)    /* anything else the module could not do */
#define VORLANE_PDF_STOPPED (-3)   /* a callback of the program failed */

/* Why fonts cannot be opened. */
#define VORLANE_PDF_FONT_NOT_FOUND 1
#define VORLANE_PDF_FONT_NOT_TRUETYPE 2

typedef struct VorlanePdfFonts VorlanePdfFonts;
typedef struct VorlanePdfSink VorlanePdfSink;

typedef struct {
  const char* data;
  size_t size;
} VorlanePdfText;

/* The document and the printer of a sink (as DocumentSetup and PrinterSetup). */
typedef struct {
  double paperWidth, paperHeight; /* [points] as the page stands */
  double marginPoints;
  int columns, rows;
  int duplex, landscape;
  VorlanePdfText creator, creationDate;
  int compressionLevel;

  int printerRows, maxColumns;
  int autoLineFeed, autoCarriageReturn;
  VorlanePdfText sideMark;

  /* Handed back to every callback. */
  void* context;
  /* What a byte code stands for (codes from 128 up); 0: nothing known. NULL:
   * no table. */
  uint32_t (*character)(void* context, unsigned char code);
  /* The title (UTF-8), asked once at the end; it stays valid until the sink
   * is closed. 0, or non-zero when it cannot be had. NULL: no title. */
  int (*title)(void* context, VorlanePdfText* title);
  /* The next block of the document: 0, or non-zero to stop. */
  int (*deliver)(void* context, const char* bytes, size_t size);
} VorlanePdfSetup;

typedef struct {
  int version; /* VORLANE_PDF_MODULE_VERSION */
  /* The main font: a file when file is non-zero, else a fontconfig family
   * (empty: monospace). NULL with *problem a VORLANE_PDF_FONT_ reason or
   * VORLANE_PDF_NO_MEMORY. */
  VorlanePdfFonts* (*openFonts)(VorlanePdfText name, int file, int* problem);
  void (*closeFonts)(VorlanePdfFonts* fonts);
  /* A sink drawing with fonts, which must outlive it. NULL with *error. */
  VorlanePdfSink* (*openSink)(const VorlanePdfSetup* setup, VorlanePdfFonts* fonts, int* error);
  /* Raw printer bytes. 0 or the first error. */
  int (*write)(VorlanePdfSink* sink, const char* bytes, size_t size);
  /* The rest of the document. 0 or the first error. */
  int (*finish)(VorlanePdfSink* sink);
  void (*closeSink)(VorlanePdfSink* sink);
} VorlanePdfModule;

#ifdef __cplusplus
}
#endif
