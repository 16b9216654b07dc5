#include "Platform/reporting/PageStore.h"

#include "Platform/reporting/Pipeline.h"
#include "Platform/rtl/SysUtils.h"

#include <QDir>
#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// About 1.5 MB of primitives, some fifteen pages of a list: shorter reports never touch
// the disk.
size_t GPageMemoryLimit = 5000;

// The primitive kinds as the file tags them: the index of the kind in TppPrimitive.
enum TTag : quint8 { tagText, tagLine, tagRect, tagImage, tagCheckBox };
static_assert(std::is_same_v<std::variant_alternative_t<tagText, TppPrimitive>, TppTextRun>);
static_assert(std::is_same_v<std::variant_alternative_t<tagCheckBox, TppPrimitive>, TppCheckBoxRun>);

constexpr quint32 kNoImage = 0xFFFFFFFF;

EReportError FileError()
{
    return EReportError(QStringLiteral("Cannot keep the report's pages in a temporary file in \"%1\"")
                            .arg(QDir::toNativeSeparators(QDir::tempPath())));
}

// Pages go to the file as plain bytes in the machine's order: the file lives only as long
// as the run, in this process. Bytes are copied straight into a buffer that grows by
// doubling: a page is some fifteen hundred small fields, and QByteArray::append costs
// several times the copy for each.
class TWriter {
public:
    explicit TWriter(qsizetype reserve = 0) { D.resize(std::max<qsizetype>(reserve, 64)); }
    template <typename T>
    TWriter& operator<<(T v)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        Put(&v, sizeof v);
        return *this;
    }
    TWriter& operator<<(const QString& s)
    {
        *this << qint32(s.size());
        Put(s.constData(), size_t(s.size()) * sizeof(QChar));
        return *this;
    }
    TWriter& operator<<(const QByteArray& b)
    {
        *this << qint64(b.size());
        Put(b.constData(), size_t(b.size()));
        return *this;
    }
    TWriter& operator<<(const QRectF& r) { return *this << r.x() << r.y() << r.width() << r.height(); }
    TWriter& operator<<(const QPointF& p) { return *this << p.x() << p.y(); }
    TWriter& operator<<(const QColor& c) { return *this << c.isValid() << c.rgba64(); }
    // The bytes written.
    QByteArray Take()
    {
        D.resize(N);
        return std::move(D);
    }
private:
    void Put(const void* p, size_t n)
    {
        if (size_t(D.size() - N) < n)
            D.resize(std::max(D.size() * 2, N + qsizetype(n)));
        if (n)
            memcpy(D.data() + N, p, n);
        N += qsizetype(n);
    }
    QByteArray D;
    qsizetype N = 0;
};

// Reads what TWriter wrote; a read past the end sets Failed.
class TReader {
public:
    explicit TReader(const QByteArray& data) : P(data.constData()), End(data.constData() + data.size()) {}
    bool Failed = false;
    template <typename T>
    TReader& operator>>(T& v)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (Take(sizeof v))
            memcpy(&v, P - sizeof v, sizeof v);
        return *this;
    }
    TReader& operator>>(QString& s)
    {
        qint32 n = 0;
        *this >> n;
        if (n >= 0 && Take(size_t(n) * sizeof(QChar)))
            s = QString(reinterpret_cast<const QChar*>(P - size_t(n) * sizeof(QChar)), n);
        return *this;
    }
    TReader& operator>>(QByteArray& b)
    {
        qint64 n = 0;
        *this >> n;
        if (n >= 0 && Take(size_t(n)))
            b = QByteArray(P - n, qsizetype(n));
        return *this;
    }
    TReader& operator>>(QRectF& r)
    {
        double x = 0, y = 0, w = 0, h = 0;
        *this >> x >> y >> w >> h;
        r = QRectF(x, y, w, h);
        return *this;
    }
    TReader& operator>>(QPointF& p)
    {
        double x = 0, y = 0;
        *this >> x >> y;
        p = QPointF(x, y);
        return *this;
    }
    TReader& operator>>(QColor& c)
    {
        bool valid = false;
        QRgba64 rgba;
        *this >> valid >> rgba;
        c = valid ? QColor::fromRgba64(rgba) : QColor();
        return *this;
    }
private:
    bool Take(size_t n)
    {
        if (Failed || size_t(End - P) < n) {
            Failed = true;
            return false;
        }
        P += n;
        return true;
    }
    const char* P;
    const char* End;
};

// The integer kinds a 64-bit signed number holds.
bool IsSignedInteger(TVarType type)
{
    return type == varSmallint || type == varInteger || type == varShortInt || type == varByte || type == varWord
           || type == varLongWord || type == varInt64;
}

void WriteVariant(TWriter& out, const Variant& value)
{
    const Variant& v = value.Deref();
    const TVarType type = v.VarType() & varTypeMask;
    out << quint16(type);
    if (IsSignedInteger(type)) {
        out << qint64(v.AsInt64());
        return;
    }
    switch (type) {
    case varEmpty:
    case varNull:
        break;
    case varUInt64:
        out << quint64(v.AsUInt64());
        break;
    case varSingle:
    case varDouble:
    case varDate:
        out << v.AsDouble();
        break;
    case varCurrency:
        out << qint64(v.AsCurrency().Raw());
        break;
    case varBoolean:
        out << v.AsBoolean();
        break;
    default:
        out << v.AsString();
        break;
    }
}

Variant ReadVariant(TReader& in)
{
    quint16 type = 0;
    in >> type;
    if (IsSignedInteger(type)) {
        qint64 i = 0;
        in >> i;
        return Variant::OfType(type, i);
    }
    switch (type) {
    case varEmpty:
        return {};
    case varNull:
        return Variant::Null();
    case varUInt64: {
        quint64 u = 0;
        in >> u;
        return Variant(static_cast<unsigned long long>(u));
    }
    case varSingle:
    case varDouble: {
        double d = 0;
        in >> d;
        return type == varSingle ? VarAsType(Variant(d), varSingle) : Variant(d);
    }
    case varDate: {
        double d = 0;
        in >> d;
        return Variant(TDateTime(d));
    }
    case varCurrency: {
        qint64 raw = 0;
        in >> raw;
        return Variant(Currency::FromRaw(raw));
    }
    case varBoolean: {
        bool b = false;
        in >> b;
        return Variant(b);
    }
    default: {
        QString s;
        in >> s;
        return type == varString ? Variant::AnsiString(s) : Variant(s);
    }
    }
}

} // namespace

size_t ppPageMemoryLimit()
{
    return GPageMemoryLimit;
}

void ppSetPageMemoryLimit(size_t primitives)
{
    GPageMemoryLimit = primitives;
}

// ---- the store --------------------------------------------------------------------------

TppPageStore::TppPageStore(TMode mode) : FMode(mode)
{
    FSources.push_back(nullptr);
    FSourceIndex.insert(nullptr, 0);
}

TppPageStore::~TppPageStore() = default;

void TppPageStore::Add(TppPage page)
{
    FMeta.push_back({page.Width, page.Height, page.AbsolutePageNo, page.PageNo, page.PageCount, page.PrintArea, page.BodyBottom});
    FPages.push_back(std::make_shared<TppPage>(std::move(page)));
}

TppPage& TppPageStore::Last()
{
    if (FPages.empty() || FSealed >= FPages.size())
        throw std::logic_error("no open page");
    return *FPages.back();
}

void TppPageStore::Truncate(size_t count, size_t itemsOnLast)
{
    if (count == 0 || count > FPages.size() || count <= FSealed)
        throw std::logic_error("a sealed page cannot be taken back");
    FMeta.resize(count);
    FPages.resize(count);
    FPages.back()->Items.resize(itemsOnLast);
    FKept.erase(FKept.lower_bound(count), FKept.end());
}

void TppPageStore::Seal(size_t index)
{
    index = std::min(index, FPages.size());
    for (; FSealed < index; ++FSealed) {
        if (FMode == TMode::smCount)
            FPages[FSealed].reset();
        else
            FHeldItems += FPages[FSealed]->Items.size();
    }
    if (FMode == TMode::smKeep && FHeldItems > GPageMemoryLimit)
        Spill();
}

void TppPageStore::Finish()
{
    Seal(FPages.size());
    if (FFile && FMode == TMode::smKeep)
        Spill();
}

namespace {

// The texts left to the page count (TppTextRun::PageCountFormat) made with it.
void FinishPageCountTexts(TppPage& page)
{
    const QString pageNo = QString::number(page.PageNo), count = QString::number(page.PageCount);
    for (TppPrimitive& item : page.Items)
        if (auto* t = std::get_if<TppTextRun>(&item); t && !t->PageCountFormat.isEmpty())
            t->Text = Format(t->PageCountFormat, {pageNo, count});
}

} // namespace

void TppPageStore::SetPageCount(size_t index, int count)
{
    FMeta.at(index).PageCount = count;
    if (FPages[index]) {
        FPages[index]->PageCount = count;
        FinishPageCountTexts(*FPages[index]);
    }
}

void TppPageStore::StopKeeping()
{
    FMode = TMode::smCount;
    for (size_t i = 0; i < FSealed; ++i)
        FPages[i].reset();
    FHeldItems = 0;
    FKept.clear();
    FFile.reset();
}

void TppPageStore::Spill()
{
    for (size_t i = 0; i < FSealed; ++i) {
        if (!FPages[i])
            continue;
        const QByteArray data = Encode(*FPages[i]);
        FMeta[i].Offset = Write(data);
        FMeta[i].Size = data.size();
        FPages[i].reset();
    }
    FHeldItems = 0;
}

std::shared_ptr<const TppPage> TppPageStore::Page(size_t index) const
{
    const TMeta& meta = FMeta.at(index);
    if (FPages[index])
        return FPages[index];
    if (meta.Offset < 0)
        throw std::out_of_range("the page was not kept");
    auto page = std::make_shared<TppPage>(Decode(Read(meta.Offset, meta.Size), meta));
    FinishPageCountTexts(*page);
    return page;
}

const TppPage& TppPageStore::Kept(size_t index) const
{
    std::shared_ptr<const TppPage>& kept = FKept[index];
    if (!kept)
        kept = Page(index);
    return *kept;
}

qint64 TppPageStore::Write(const QByteArray& data)
{
    if (!FFile) {
        FFile = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/velkado-pages-XXXXXX"));
        if (!FFile->open())
            throw FileError();
        FFileEnd = 0;
    }
    // The end is counted here: asking the file its size flushes its buffer and asks the system
    // for every page, and a seek does the same, so it seeks only after a read moved away.
    const qint64 at = FFileEnd;
    if ((FFile->pos() != at && !FFile->seek(at)) || FFile->write(data) != data.size())
        throw FileError();
    FFileEnd += data.size();
    return at;
}

QByteArray TppPageStore::Read(qint64 offset, qint64 size) const
{
    if (!FFile || !FFile->seek(offset))
        throw FileError();
    const QByteArray data = FFile->read(size);
    if (data.size() != size)
        throw FileError();
    return data;
}

quint32 TppPageStore::FontIndex(const TppFont& font)
{
    // Runs mostly repeat the font of the run before.
    if (FLastFont < FFonts.size() && FFonts[FLastFont] == font)
        return FLastFont;
    for (size_t i = 0; i < FFonts.size(); ++i)
        if (FFonts[i] == font)
            return FLastFont = quint32(i);
    FFonts.push_back(font);
    return FLastFont = quint32(FFonts.size() - 1);
}

quint32 TppPageStore::SourceIndex(const TppComponent* source)
{
    auto it = FSourceIndex.constFind(source);
    if (it != FSourceIndex.constEnd())
        return *it;
    FSources.push_back(source);
    return *FSourceIndex.insert(source, quint32(FSources.size() - 1));
}

quint32 TppPageStore::ImageIndex(const QImage& image)
{
    if (image.isNull())
        return kNoImage;
    // A picture on every page (a logo) is written once.
    auto it = FImageIndex.constFind(image.cacheKey());
    if (it != FImageIndex.constEnd())
        return *it;
    TWriter out;
    const QList<QRgb> colors = image.colorTable();
    out << qint32(image.format()) << qint32(image.width()) << qint32(image.height()) << qint32(image.dotsPerMeterX())
        << qint32(image.dotsPerMeterY()) << qint32(colors.size());
    for (QRgb c : colors)
        out << c;
    out << qint32(image.bytesPerLine())
        << QByteArray::fromRawData(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    const QByteArray data = out.Take();
    FImages.push_back({Write(data), data.size()});
    return *FImageIndex.insert(image.cacheKey(), quint32(FImages.size() - 1));
}

QImage TppPageStore::LoadImage(quint32 index) const
{
    if (index == kNoImage)
        return {};
    const TImageRef& ref = FImages.at(index);
    const QByteArray data = Read(ref.Offset, ref.Size);
    TReader in(data);
    qint32 format = 0, width = 0, height = 0, dpmX = 0, dpmY = 0, colorCount = 0, bytesPerLine = 0;
    in >> format >> width >> height >> dpmX >> dpmY >> colorCount;
    QList<QRgb> colors(std::max(0, colorCount));
    for (QRgb& c : colors)
        in >> c;
    QByteArray bits;
    in >> bytesPerLine >> bits;
    QImage image(width, height, QImage::Format(format));
    if (in.Failed || image.isNull() || bits.size() < qsizetype(bytesPerLine) * height)
        throw FileError();
    const int copy = std::min<int>(bytesPerLine, int(image.bytesPerLine()));
    for (int y = 0; y < height; ++y)
        memcpy(image.scanLine(y), bits.constData() + qsizetype(y) * bytesPerLine, size_t(copy));
    image.setColorTable(colors);
    image.setDotsPerMeterX(dpmX);
    image.setDotsPerMeterY(dpmY);
    return image;
}

QByteArray TppPageStore::Encode(const TppPage& page)
{
    TWriter out(qsizetype(page.Items.size()) * 96);
    out << quint32(page.Items.size());
    for (const TppPrimitive& item : page.Items) {
        out << quint8(item.index());
        if (const auto* t = std::get_if<TppTextRun>(&item)) {
            out << t->Box << t->Text << FontIndex(t->Font) << quint8(t->Alignment) << SourceIndex(t->Source)
                << qint32(t->Record) << qint8(t->Band) << t->PageCountFormat;
            WriteVariant(out, t->Value);
        } else if (const auto* l = std::get_if<TppLineRun>(&item)) {
            out << l->From << l->To << l->Weight << l->Color;
        } else if (const auto* r = std::get_if<TppRectRun>(&item)) {
            out << r->Box << quint8(r->Shape) << r->PenColor << r->PenWidth << r->BrushColor;
        } else if (const auto* i = std::get_if<TppImageRun>(&item)) {
            out << i->Box << ImageIndex(i->Image);
        } else if (const auto* c = std::get_if<TppCheckBoxRun>(&item)) {
            out << c->Box << c->Checked;
        }
    }
    return out.Take();
}

TppPage TppPageStore::Decode(const QByteArray& data, const TMeta& meta) const
{
    TppPage page;
    page.Width = meta.Width;
    page.Height = meta.Height;
    page.AbsolutePageNo = meta.AbsolutePageNo;
    page.PageNo = meta.PageNo;
    page.PageCount = meta.PageCount;
    page.PrintArea = meta.PrintArea;
    page.BodyBottom = meta.BodyBottom;
    TReader in(data);
    quint32 count = 0;
    in >> count;
    page.Items.reserve(std::min<size_t>(count, size_t(data.size())));
    for (quint32 n = 0; n < count && !in.Failed; ++n) {
        quint8 tag = 0;
        in >> tag;
        switch (tag) {
        case tagText: {
            // Read in place: a text run is large, and most primitives are texts.
            TppTextRun& t = std::get<TppTextRun>(page.Items.emplace_back(std::in_place_type<TppTextRun>));
            quint32 font = 0, source = 0;
            quint8 align = 0;
            qint32 record = 0;
            qint8 band = 0;
            in >> t.Box >> t.Text >> font >> align >> source >> record >> band >> t.PageCountFormat;
            t.Font = FFonts.at(font);
            t.Alignment = TppTextAlignment(align);
            t.Source = FSources.at(source);
            t.Record = record;
            t.Band = band;
            t.Value = ReadVariant(in);
            break;
        }
        case tagLine: {
            TppLineRun l;
            in >> l.From >> l.To >> l.Weight >> l.Color;
            page.Items.push_back(l);
            break;
        }
        case tagRect: {
            TppRectRun r;
            quint8 shape = 0;
            in >> r.Box >> shape >> r.PenColor >> r.PenWidth >> r.BrushColor;
            r.Shape = TppShapeType(shape);
            page.Items.push_back(r);
            break;
        }
        case tagImage: {
            TppImageRun i;
            quint32 image = 0;
            in >> i.Box >> image;
            i.Image = LoadImage(image);
            page.Items.push_back(std::move(i));
            break;
        }
        case tagCheckBox: {
            TppCheckBoxRun c;
            in >> c.Box >> c.Checked;
            page.Items.push_back(c);
            break;
        }
        default:
            throw FileError();
        }
    }
    if (in.Failed)
        throw FileError();
    return page;
}

// ---- the pages of a run -----------------------------------------------------------------

TppPages::TppPages() = default;
TppPages::~TppPages() = default;
TppPages::TppPages(const TppPages&) = default;
TppPages& TppPages::operator=(const TppPages&) = default;
TppPages::TppPages(TppPages&&) noexcept = default;
TppPages& TppPages::operator=(TppPages&&) noexcept = default;

TppPages::TppPages(std::initializer_list<TppPage> pages)
{
    for (const TppPage& p : pages)
        push_back(p);
}

TppPages::TppPages(std::shared_ptr<TppPageStore> store) : FStore(std::move(store)) {}

size_t TppPages::size() const
{
    return FStore ? FStore->Count() : 0;
}

std::shared_ptr<const TppPage> TppPages::Page(size_t index) const
{
    if (index >= size())
        throw std::out_of_range("no such page");
    return FStore->Page(index);
}

const TppPage& TppPages::at(size_t index) const
{
    if (index >= size())
        throw std::out_of_range("no such page");
    return FStore->Kept(index);
}

void TppPages::push_back(TppPage page)
{
    if (FStore && FStore.use_count() > 1) {
        // Other copies keep the pages they have.
        auto own = std::make_shared<TppPageStore>();
        for (size_t i = 0; i < FStore->Count(); ++i)
            own->Add(*FStore->Page(i));
        FStore = std::move(own);
    } else if (!FStore) {
        FStore = std::make_shared<TppPageStore>();
    }
    FStore->Add(std::move(page));
    FStore->Seal(FStore->Count());
}

TppPages::const_iterator::reference TppPages::const_iterator::operator*() const
{
    if (!FCurrent)
        FCurrent = FPages->Page(FIndex);
    return *FCurrent;
}
