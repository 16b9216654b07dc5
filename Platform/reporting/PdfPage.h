#pragma once
// A report page written straight into our own PDF writer, drawn as ppDrawPage draws it on
// a painter: texts as one string each of the glyphs the text cache shaped, shapes as paths.
#include "Platform/reporting/Devices.h"
#include "Platform/reporting/PdfWriter.h"

class QPaintDevice;

// Adds the page to the document. Texts are shaped on the shaping device (whose resolution
// is dpi, as on the painter ppDrawPage draws on), through a cache kept over the document.
void ppWritePdfPage(TppPdfWriter& pdf, const TppPage& page, TppTextCache& texts, const QPaintDevice* shaping, double dpi);
