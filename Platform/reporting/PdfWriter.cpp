#include "Platform/reporting/PdfWriter.h"

#include "Platform/reporting/Pipeline.h"

#include <zlib.h>

namespace {

// The header's second line holds bytes above 127 so that transfers treat the file as binary.
constexpr char kHeader[] = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
// Cross-reference entries are exactly 20 bytes: offset, generation, kind, two-byte end.
constexpr char kFreeHead[] = "0000000000 65535 f\r\n";
constexpr int kOffsetDigits = 10;
constexpr int kDecimals = 3;   // a thousandth of a point is far below any device's resolution
constexpr char kTextStringMark[] = "FEFF";

} // namespace

TppPdfWriter::TppPdfWriter(QIODevice* out) : FOut(out)
{
    Write(QByteArray(kHeader, sizeof kHeader - 1));
    FPageTree = ReserveObject();
    FResources = ReserveObject();
}

void TppPdfWriter::SetInfo(const QString& title, const QString& creator, const QString& producer)
{
    FTitle = title;
    FCreator = creator;
    FProducer = producer;
}

void TppPdfWriter::Write(const QByteArray& bytes)
{
    if (FOut->write(bytes) != bytes.size())
        throw EReportError(QStringLiteral("Cannot write the PDF: %1").arg(FOut->errorString()));
    FWritten += bytes.size();
}

int TppPdfWriter::ReserveObject()
{
    FOffsets.append(-1);
    return int(FOffsets.size());
}

void TppPdfWriter::BeginObject(int number)
{
    Q_ASSERT(number >= 1 && number <= FOffsets.size() && FOffsets[number - 1] < 0);
    FOffsets[number - 1] = FWritten;
    Write(QByteArray::number(number) + " 0 obj\n");
}

void TppPdfWriter::WriteObject(int number, const QByteArray& body)
{
    BeginObject(number);
    Write(body + "\nendobj\n");
}

int TppPdfWriter::AddObject(const QByteArray& body)
{
    const int number = ReserveObject();
    WriteObject(number, body);
    return number;
}

void TppPdfWriter::WriteStream(int number, const QByteArray& entries, const QByteArray& data, bool deflate)
{
    const QByteArray bytes = deflate ? Deflate(data) : data;
    BeginObject(number);
    Write("<<" + entries + (deflate ? " /Filter /FlateDecode" : "") + " /Length " +
          QByteArray::number(bytes.size()) + ">>\nstream\n");
    Write(bytes);
    Write("\nendstream\nendobj\n");
}

void TppPdfWriter::AddPage(const QSizeF& sizePoints, const QByteArray& content)
{
    const int contents = ReserveObject();
    WriteStream(contents, {}, content);
    FPages.append(AddObject("<</Type /Page /Parent " + QByteArray::number(FPageTree) + " 0 R /MediaBox [0 0 " +
                            Number(sizePoints.width()) + ' ' + Number(sizePoints.height()) + "] /Resources " +
                            QByteArray::number(FResources) + " 0 R /Contents " + QByteArray::number(contents) +
                            " 0 R>>"));
}

void TppPdfWriter::AddResource(const QByteArray& category, const QByteArray& name, int object)
{
    FResourceObjects[category][name] = object;
}

void TppPdfWriter::Finish()
{
    QByteArray kids;
    for (int page : std::as_const(FPages))
        kids += QByteArray::number(page) + " 0 R ";
    WriteObject(FPageTree, "<</Type /Pages /Kids [" + kids.trimmed() + "] /Count " +
                               QByteArray::number(FPages.size()) + ">>");
    QByteArray resources = "<</ProcSet [/PDF /Text /ImageB /ImageC]";
    for (const auto& [category, objects] : FResourceObjects) {
        resources += " /" + category + " <<";
        for (const auto& [name, object] : objects)
            resources += " /" + name + ' ' + QByteArray::number(object) + " 0 R";
        resources += ">>";
    }
    WriteObject(FResources, resources + ">>");
    const int info = AddObject("<</Title " + TextString(FTitle) + " /Creator " + TextString(FCreator) +
                               " /Producer " + TextString(FProducer) + ">>");
    const int catalog = AddObject("<</Type /Catalog /Pages " + QByteArray::number(FPageTree) + " 0 R>>");

    const qint64 xref = FWritten;
    QByteArray table = "xref\n0 " + QByteArray::number(FOffsets.size() + 1) + '\n' + kFreeHead;
    for (qint64 offset : std::as_const(FOffsets)) {
        Q_ASSERT(offset >= 0);   // every reserved object must have been written
        table += QByteArray::number(offset).rightJustified(kOffsetDigits, '0') + " 00000 n\r\n";
    }
    Write(table);
    Write("trailer\n<</Size " + QByteArray::number(FOffsets.size() + 1) + " /Root " + QByteArray::number(catalog) +
          " 0 R /Info " + QByteArray::number(info) + " 0 R>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
}

QByteArray TppPdfWriter::Number(double value)
{
    QByteArray text = QByteArray::number(value, 'f', kDecimals);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? QByteArray("0") : text;
}

QByteArray TppPdfWriter::TextString(const QString& text)
{
    QByteArray hex = kTextStringMark;
    for (QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return '<' + hex + '>';
}

QByteArray TppPdfWriter::Deflate(const QByteArray& data)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    const int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                             reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()), Z_DEFAULT_COMPRESSION);
    if (rc != Z_OK)
        throw EReportError(QStringLiteral("Cannot compress the PDF: zlib error %1").arg(rc));
    out.truncate(qsizetype(size));
    return out;
}
