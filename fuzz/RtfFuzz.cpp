// The RTF reader: each input is read as a rich-text document and written out again. What
// was read must survive writing: the text read back is the same, and the writer's output
// of that reading is stable (read and written once more, it is byte for byte the same).
#include "FuzzSupport.h"
#include "Platform/gui/RichTextRtf.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QTextDocument read;
    RtfToDocument(TFuzzInput(data, size).Bytes(), read);
    QTextDocument reread;
    const QByteArray written = DocumentToRtf(read);
    RtfToDocument(written, reread);
    if (reread.toRawText() != read.toRawText())
        std::abort();
    const QByteArray normal = DocumentToRtf(reread);
    QTextDocument again;
    RtfToDocument(normal, again);
    if (DocumentToRtf(again) != normal)
        std::abort();
    return 0;
}
