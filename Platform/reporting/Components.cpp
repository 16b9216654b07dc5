// Components, containers, bands and groups: how each renders into primitives.
#include "Platform/dataset/Field.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/reporting/ReportInternal.h"
#include "Platform/rtl/FormatMasks.h"
#include "Platform/rtl/SysUtils.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <memory>

namespace {

constexpr double kEps = 1e-6;
constexpr double kPointMm = 25.4 / 72;

bool IsNumericKind(TStorageKind k)
{
    return k == TStorageKind::skInteger || k == TStorageKind::skFloat || k == TStorageKind::skCurrency;
}

} // namespace

void ppTranslate(TppPrimitive& p, double dx, double dy)
{
    std::visit(
        [&](auto& r) {
            using T = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<T, TppLineRun>) {
                r.From += QPointF(dx, dy);
                r.To += QPointF(dx, dy);
            } else {
                r.Box.translate(dx, dy);
            }
        },
        p);
}

std::vector<const TppTextRun*> TppPage::SortedTexts() const
{
    std::vector<const TppTextRun*> runs = ItemsOf<TppTextRun>();
    std::stable_sort(runs.begin(), runs.end(), [](const TppTextRun* a, const TppTextRun* b) {
        if (std::abs(a->Box.top() - b->Box.top()) > 0.01)
            return a->Box.top() < b->Box.top();
        return a->Box.left() < b->Box.left();
    });
    return runs;
}

QStringList TppPage::Texts() const
{
    QStringList out;
    for (const TppTextRun* r : SortedTexts())
        out << r->Text;
    return out;
}

std::vector<const TppTextRun*> TppPage::FindTexts(const QString& text) const
{
    std::vector<const TppTextRun*> out;
    for (const TppTextRun* r : ItemsOf<TppTextRun>())
        if (r->Text == text)
            out.push_back(r);
    return out;
}

// ---- components -------------------------------------------------------------------------

void TppComponent::SetBounds(double left, double top, double width, double height)
{
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
}

TppComponent::TRendered TppComponent::Render(TppRenderContext&, double height)
{
    return {height, {}};
}

QString TppTextComponent::Text(TppRenderContext& ctx)
{
    QString text = RawText(ctx);
    if (OnGetText)
        OnGetText(text);
    return text;
}

TppComponent::TRendered TppTextComponent::Render(TppRenderContext& ctx, double height)
{
    TRendered r;
    r.Height = height;
    const QString text = Text(ctx);
    if (FWordWrap && Width() > 0 && !text.isEmpty()) {
        // A line each, as a stretching memo prints them; the data exports take the whole
        // text (or the value) from the first.
        const QStringList lines = ppWrapText(text, FFont, Width());
        const double lh = ppLineHeight(FFont);
        r.Height = std::max(height, lh * lines.size());
        bool first = true;
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].isEmpty())
                continue;
            TppTextRun& run = std::get<TppTextRun>(r.Items.emplace_back(std::in_place_type<TppTextRun>));
            run.Box = QRectF(0, lh * i, Width(), lh);
            run.Text = lines[i];
            run.Font = FFont;
            run.Alignment = FAlignment;
            if (first)
                run.Value = OnGetText ? Variant(text) : DataValue(ctx);
            first = false;
        }
        return r;
    }
    // A saved component prints even when empty, so that the export file keeps its field.
    if (!text.isEmpty() || Save()) {
        const double width = Width() > 0 ? Width() : ppTextWidth(text, FFont);
        // Made in place: a text run is large, and a band renders some twenty of them.
        TppTextRun& run = std::get<TppTextRun>(r.Items.emplace_back(std::in_place_type<TppTextRun>));
        run.Box = QRectF(0, 0, width, height);
        run.Text = text;
        run.Font = FFont;
        run.Alignment = FAlignment;
        run.Value = DataValue(ctx);
    }
    return r;
}

TppComponent::TExport TppTextComponent::Export() const
{
    TExport e;
    e.DisplayFormat = FDisplayFormat;
    e.Lines = FWordWrap;
    return e;
}

const TFloatMask& TppTextComponent::FloatMask() const
{
    if (!FFloatMask)
        FFloatMask = std::make_shared<const TFloatMask>(FDisplayFormat);
    return *FFloatMask;
}

const TDateTimeMask& TppTextComponent::DateMask() const
{
    if (!FDateMask)
        FDateMask = std::make_shared<const TDateTimeMask>(FDisplayFormat);
    return *FDateMask;
}

QString TppTextComponent::FormatValue(const Variant& v, bool isDate) const
{
    if (v.IsNull() || v.IsEmpty())
        return {};
    if (isDate || v.VarType() == varDate)
        return FDisplayFormat.isEmpty() ? DateTimeToStr(v.AsDateTime()) : DateMask().Format(v.AsDateTime(), FormatSettings());
    if (VarIsNumeric(v)) {
        const double d = v.AsDouble();
        if (FBlankWhenZero && d == 0)
            return {};
        if (!FDisplayFormat.isEmpty())
            return FloatMask().Format(d, FormatSettings());
    }
    return VarToStr(v);
}

TField* TppDBComponentBase::Field(TppRenderContext& ctx) const
{
    TppDBPipeline* p = FPipeline ? FPipeline : ctx.Pipeline();
    if (!p || FDataField.isEmpty())
        return nullptr;
    const TDataSet* ds = p->DataSet();
    if (ds && ds == FFieldOf && ds->FieldsVersion() == FFieldsVersion)
        return FField;
    TField* f = p->FieldByName(FDataField);
    FField = f;
    FFieldOf = p->DataSet();
    FFieldsVersion = FFieldOf ? FFieldOf->FieldsVersion() : 0;
    return f;
}

QString TppDBText::RawText(TppRenderContext& ctx)
{
    TField* f = Field(ctx);
    if (!f || f->IsNull())
        return {};
    const TStorageKind kind = f->StorageKind();
    if (IsNumericKind(kind) && BlankWhenZero() && f->AsFloat() == 0)
        return {};
    if (!DisplayFormat().isEmpty()) {
        if (IsNumericKind(kind))
            return kind == TStorageKind::skCurrency ? FloatMask().Format(f->AsCurrency(), FormatSettings())
                                                    : FloatMask().Format(f->AsFloat(), FormatSettings());
        if (kind == TStorageKind::skDateTime)
            return DateMask().Format(f->AsDateTime(), FormatSettings());
    }
    return f->DisplayText();
}

Variant TppDBText::DataValue(TppRenderContext& ctx)
{
    TField* f = Field(ctx);
    return f ? f->Value() : Variant();
}

TppComponent::TExport TppDBText::Export() const
{
    TExport e = TppTextComponent::Export();
    e.Data = true;
    e.Field = DataField();
    return e;
}

void TppCalcComponent::SetResetGroup(TppGroup* v)
{
    FResetGroup = v;
    FResetType = v ? TppResetType::rtGroup : TppResetType::rtNever;
}

TppCalcState TppCalcComponent::StartState() const
{
    return {};
}

void TppDBCalc::Traverse(TppCalcState& st, TppRenderContext& ctx)
{
    ++st.Count;
    Variant v;
    if (OnGetValue) {
        v = OnGetValue();
    } else if (!DataField().isEmpty()) {
        TppDBPipeline* p = DataPipeline() ? DataPipeline() : ctx.Pipeline();
        if (p)
            v = p->FieldValue(DataField());
    }
    if (v.IsNull() || v.IsEmpty())
        return;
    if (FCalcType == TppCalcType::dcCount) {
        ++st.Values;   // a count of a text field takes no number from it
        return;
    }
    const double d = v.AsDouble();
    st.Sum += d;
    st.Min = st.Values ? std::min(st.Min, d) : d;
    st.Max = st.Values ? std::max(st.Max, d) : d;
    ++st.Values;
}

Variant TppDBCalc::ValueOf(const TppCalcState& st) const
{
    switch (FCalcType) {
    case TppCalcType::dcCount:
        return st.Count;
    case TppCalcType::dcSum:
        break;
    case TppCalcType::dcAverage:
        return st.Values ? Variant(st.Sum / st.Values) : Variant(0);
    case TppCalcType::dcMinimum:
        return st.Values ? Variant(st.Min) : Variant::Null();
    case TppCalcType::dcMaximum:
        return st.Values ? Variant(st.Max) : Variant::Null();
    }
    return st.Sum;
}

TppComponent::TExport TppDBCalc::Export() const
{
    TExport e = TppCalcComponent::Export();
    e.Data = true;
    e.Field = DataField();
    return e;
}

Variant TppDBCalc::DataValue(TppRenderContext& ctx)
{
    return ctx.CalcValue(this, FLookAhead);
}

QString TppDBCalc::RawText(TppRenderContext& ctx)
{
    return FormatValue(ctx.CalcValue(this, FLookAhead), false);
}

TppCalcState TppVariable::StartState() const
{
    TppCalcState st;
    st.Value = FInitial;
    return st;
}

void TppVariable::Traverse(TppCalcState& st, TppRenderContext&)
{
    if (OnCalc)
        OnCalc(st.Value);
}

Variant TppVariable::ValueOf(const TppCalcState& st) const
{
    return st.Value;
}

Variant TppVariable::Value(TppRenderContext& ctx) const
{
    return ctx.CalcValue(this, false);
}

QString TppVariable::RawText(TppRenderContext& ctx)
{
    return FormatValue(ctx.CalcValue(this, false), false);
}

namespace {

// The Format pattern of a page-count text: page number %0, page count %1.
QString PageCountPattern(TppSysVarType type, const QString& displayFormat)
{
    if (type == TppSysVarType::vtPageCount)
        return QStringLiteral("%1:s");
    return displayFormat.isEmpty() ? QStringLiteral("Page %0:s of %1:s") : displayFormat;
}

} // namespace

QString TppSystemVariable::RawText(TppRenderContext& ctx)
{
    TppReport& r = *ctx.Report;
    switch (FVarType) {
    case TppSysVarType::vtPageNo:
        return QString::number(r.PageNo());
    case TppSysVarType::vtPageCount:
    case TppSysVarType::vtPageNoDesc:
        return Format(PageCountPattern(FVarType, DisplayFormat()), {QString::number(r.PageNo()), QString::number(r.PageCount())});
    case TppSysVarType::vtPrintDateTime:
        return DisplayFormat().isEmpty() ? DateTimeToStr(r.PrintDateTime())
                                         : FormatDateTime(DisplayFormat(), r.PrintDateTime());
    case TppSysVarType::vtDate:
        return FormatDateTime(DisplayFormat().isEmpty() ? QStringLiteral("ddddd") : DisplayFormat(), r.PrintDateTime());
    case TppSysVarType::vtTime:
        return FormatDateTime(DisplayFormat().isEmpty() ? QStringLiteral("t") : DisplayFormat(), r.PrintDateTime());
    }
    return {};
}

TppComponent::TRendered TppSystemVariable::Render(TppRenderContext& ctx, double height)
{
    // A page count in a box of its own width is finished with the pages; a box sized to its
    // text, or a text the report's own code changes, needs the count as it prints.
    const bool pageCount = FVarType == TppSysVarType::vtPageCount || FVarType == TppSysVarType::vtPageNoDesc;
    if (!pageCount || OnGetText || Width() <= 0 || !ctx.DefersPageCount())
        return TppTextComponent::Render(ctx, height);
    TRendered r;
    r.Height = height;
    const QString pattern = PageCountPattern(FVarType, DisplayFormat());
    const QString pageNo = QString::number(ctx.Report->PageNo());
    TppTextRun run{QRectF(0, 0, Width(), height), Format(pattern, {pageNo, pageNo}), Font(), Alignment()};
    run.PageCountFormat = pattern;
    r.Items.push_back(std::move(run));
    return r;
}

QStringList TppMemo::MemoLines(TppRenderContext&)
{
    return FLines;
}

TppComponent::TRendered TppMemo::Render(TppRenderContext& ctx, double height)
{
    QStringList lines = MemoLines(ctx);
    if (OnGetMemo)
        OnGetMemo(lines);
    QString text = lines.join(QLatin1Char('\n'));
    if (OnGetText)
        OnGetText(text);
    TRendered r;
    const QStringList printed = text.isEmpty() ? QStringList() : ppWrapText(text, Font(), Width());
    const double lh = ppLineHeight(Font());
    r.Height = FStretch ? std::max(height, lh * printed.size()) : height;
    bool first = true;
    for (int i = 0; i < printed.size(); ++i) {
        if (!FStretch && lh * (i + 1) > height + kEps)
            break;   // a fixed memo shows what fits
        if (printed[i].isEmpty())
            continue;
        TppTextRun run{QRectF(0, lh * i, Width(), lh), printed[i], Font(), Alignment()};
        // The whole text, for the data exports, which write the value rather than the lines:
        // as stored unless an event changed it.
        if (first)
            run.Value = OnGetMemo || OnGetText ? text : RawText(ctx);
        first = false;
        r.Items.push_back(std::move(run));
    }
    return r;
}

TppComponent::TExport TppMemo::Export() const
{
    TExport e = TppTextComponent::Export();
    e.Lines = true;
    return e;
}

TppComponent::TExport TppDBMemo::Export() const
{
    TExport e = TppMemo::Export();
    e.Data = true;
    e.Field = DataField();
    return e;
}

QString TppDBMemo::RawText(TppRenderContext& ctx)
{
    TField* f = Field(ctx);
    return f ? f->AsString() : QString();
}

QStringList TppDBMemo::MemoLines(TppRenderContext& ctx)
{
    QString text = RawText(ctx);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

TppComponent::TRendered TppLine::Render(TppRenderContext&, double height)
{
    TRendered r;
    r.Height = height;
    const double half = FWeight * kPointMm / 2;
    if (FOrientation == TppLineOrientation::loHorizontal)
        r.Items.push_back(TppLineRun{QPointF(0, half), QPointF(Width(), half), FWeight, FColor});
    else
        r.Items.push_back(TppLineRun{QPointF(half, 0), QPointF(half, height), FWeight, FColor});
    return r;
}

TppComponent::TRendered TppShape::Render(TppRenderContext&, double height)
{
    TRendered r;
    r.Height = height;
    r.Items.push_back(TppRectRun{QRectF(0, 0, Width(), height), FShape, FPen, FPenWidth, FBrush});
    return r;
}

void TppImage::LoadFromFile(const QString& fileName)
{
    QImage img(fileName);
    if (img.isNull())
        throw EReportError(QStringLiteral("Cannot read image \"%1\"").arg(fileName));
    FPicture = img;
}

TppComponent::TRendered TppImage::Render(TppRenderContext& ctx, double height)
{
    TRendered r;
    r.Height = height;
    const QImage img = CurrentImage(ctx);
    if (img.isNull())
        return r;
    QRectF box(0, 0, Width(), height);
    if (!FStretch) {
        box.setSize(QSizeF(img.width() * 25.4 / 96, img.height() * 25.4 / 96));
    } else if (FKeepRatio) {
        const double scale = std::min(Width() / img.width(), height / img.height());
        box.setSize(QSizeF(img.width() * scale, img.height() * scale));
    }
    if (FCenter)
        box.moveTopLeft(QPointF((Width() - box.width()) / 2, (height - box.height()) / 2));
    r.Items.push_back(TppImageRun{box, img});
    return r;
}

QImage TppDBImage::CurrentImage(TppRenderContext& ctx)
{
    TField* f = Field(ctx);
    if (!f || f->IsNull())
        return {};
    return QImage::fromData(f->AsBytes());
}

TppComponent::TRendered TppDBCheckBox::Render(TppRenderContext& ctx, double height)
{
    TRendered r;
    r.Height = height;
    TField* f = Field(ctx);
    const bool checked = f && !f->IsNull() && f->AsBoolean();
    const double side = std::min(Width(), height);
    r.Items.push_back(TppCheckBoxRun{QRectF(0, 0, side, side), checked});
    return r;
}

// ---- containers -------------------------------------------------------------------------

TppContainer::~TppContainer() = default;

namespace {

// Starts at 1 so that a container's first search always makes its index. Report layouts
// are built and run on several threads at once (automation jobs), hence atomic.
std::atomic<quint64> NamesGeneration{1};

} // namespace

void TppComponent::SetName(const QString& v)
{
    FName = v;
    TppContainer::NamesChanged();
}

void TppContainer::NamesChanged()
{
    NamesGeneration.fetch_add(1, std::memory_order_relaxed);
}

void TppContainer::IndexNames(QHash<QString, TppComponent*>& into) const
{
    // The order of a search: each component, then what is inside it, then the next.
    for (const auto& c : FComponents) {
        const QString key = c->Name().toCaseFolded();
        if (!into.contains(key))
            into.insert(key, c.get());
        if (const TppContainer* inner = c->Contents())
            inner->IndexNames(into);
    }
}

// Band handlers look their components up by name for every row; an index answers
// without comparing every name of the band.
TppComponent* TppContainer::FindComponent(const QString& name) const
{
    const quint64 now = NamesGeneration.load(std::memory_order_relaxed);
    if (FNamesGeneration != now) {
        FNames.clear();
        FAskedNames.clear();
        IndexNames(FNames);
        FNamesGeneration = now;
    }
    const auto asked = FAskedNames.constFind(name);
    if (asked != FAskedNames.cend())
        return *asked;
    TppComponent* found = FNames.value(name.toCaseFolded(), nullptr);
    FAskedNames.insert(name, found);
    return found;
}

void TppContainer::RemoveComponent(TppComponent* c)
{
    std::erase_if(FComponents, [c](const std::unique_ptr<TppComponent>& p) { return p.get() == c; });
    NamesChanged();
}

template <typename T>
T& TppContainer::AddText(double left, double top, double width, TppTextAlignment alignment)
{
    auto c = std::make_unique<T>();
    c->SetFont(FDefaultFont);
    c->SetAlignment(alignment);
    c->SetBounds(left, top, width, ppLineHeight(FDefaultFont));
    return Add(std::move(c));
}

TppLabel& TppContainer::AddLabel(const QString& caption, double left, double top, double width, TppTextAlignment alignment)
{
    TppLabel& l = AddText<TppLabel>(left, top, width, alignment);
    l.SetCaption(caption);
    return l;
}

TppDBText& TppContainer::AddDBText(const QString& field, double left, double top, double width, TppTextAlignment alignment)
{
    TppDBText& t = AddText<TppDBText>(left, top, width, alignment);
    t.SetDataField(field);
    return t;
}

TppDBCalc& TppContainer::AddDBCalc(const QString& field, double left, double top, double width, TppCalcType type,
                                   TppTextAlignment alignment)
{
    TppDBCalc& c = AddText<TppDBCalc>(left, top, width, alignment);
    c.SetDataField(field);
    c.SetDBCalcType(type);
    return c;
}

TppVariable& TppContainer::AddVariable(double left, double top, double width, TppTextAlignment alignment)
{
    return AddText<TppVariable>(left, top, width, alignment);
}

TppSystemVariable& TppContainer::AddSystemVariable(TppSysVarType type, double left, double top, double width,
                                                   TppTextAlignment alignment)
{
    TppSystemVariable& v = AddText<TppSystemVariable>(left, top, width, alignment);
    v.SetVarType(type);
    return v;
}

TppMemo& TppContainer::AddMemo(const QStringList& lines, double left, double top, double width, double height)
{
    TppMemo& m = AddText<TppMemo>(left, top, width, TppTextAlignment::taLeftJustified);
    m.SetLines(lines);
    m.SetHeight(height);
    return m;
}

TppDBMemo& TppContainer::AddDBMemo(const QString& field, double left, double top, double width, double height)
{
    TppDBMemo& m = AddText<TppDBMemo>(left, top, width, TppTextAlignment::taLeftJustified);
    m.SetDataField(field);
    m.SetHeight(height);
    return m;
}

TppLine& TppContainer::AddHLine(double left, double top, double width, double weight)
{
    auto l = std::make_unique<TppLine>();
    l->SetBounds(left, top, width, weight * kPointMm);
    l->SetWeight(weight);
    return Add(std::move(l));
}

TppLine& TppContainer::AddVLine(double left, double top, double height, double weight)
{
    auto l = std::make_unique<TppLine>();
    l->SetOrientation(TppLineOrientation::loVertical);
    l->SetBounds(left, top, weight * kPointMm, height);
    l->SetWeight(weight);
    return Add(std::move(l));
}

TppShape& TppContainer::AddShape(double left, double top, double width, double height, TppShapeType shape)
{
    auto s = std::make_unique<TppShape>();
    s->SetBounds(left, top, width, height);
    s->SetShape(shape);
    return Add(std::move(s));
}

TppImage& TppContainer::AddImage(const QImage& image, double left, double top, double width, double height)
{
    auto i = std::make_unique<TppImage>();
    i->SetBounds(left, top, width, height);
    i->SetPicture(image);
    return Add(std::move(i));
}

TppDBImage& TppContainer::AddDBImage(const QString& field, double left, double top, double width, double height)
{
    auto i = std::make_unique<TppDBImage>();
    i->SetBounds(left, top, width, height);
    i->SetDataField(field);
    return Add(std::move(i));
}

TppDBCheckBox& TppContainer::AddDBCheckBox(const QString& field, double left, double top, double size)
{
    auto c = std::make_unique<TppDBCheckBox>();
    c->SetBounds(left, top, size, size);
    c->SetDataField(field);
    return Add(std::move(c));
}

TppRegion& TppContainer::AddRegion(double left, double top, double width, double height)
{
    auto r = std::make_unique<TppRegion>();
    r->SetBounds(left, top, width, height);
    r->SetDefaultFont(FDefaultFont);
    return Add(std::move(r));
}

// Which components a container's growing ones push down depends only on where the components
// lie; a band renders its contents for every row of both passes, so the order and the pushes
// are worked out once for each layout.
struct TppLayoutPlan {
    std::vector<std::array<double, 4>> Geometry;   // top, left, width, height of each component
    std::vector<int> Order;                         // by top, in the order added among equals
    // For each component the ones above it that it overlaps, without those hidden behind a
    // nearer one (a nearer one below them in the same columns).
    std::vector<std::vector<int>> Above;
};

namespace {

TppLayoutPlan MakeLayoutPlan(const std::vector<std::unique_ptr<TppComponent>>& components)
{
    TppLayoutPlan plan;
    const size_t n = components.size();
    plan.Geometry.reserve(n);
    for (const auto& c : components)
        plan.Geometry.push_back({c->Top(), c->Left(), c->Width(), c->Height()});
    plan.Order.resize(n);
    for (size_t i = 0; i < n; ++i)
        plan.Order[i] = int(i);
    const auto& g = plan.Geometry;
    std::stable_sort(plan.Order.begin(), plan.Order.end(), [&g](int a, int b) { return g[a][0] < g[b][0]; });
    const auto top = [&g](int i) { return g[i][0]; };
    const auto bottom = [&g](int i) { return g[i][0] + g[i][3]; };
    const auto overlaps = [&g](int a, int b) {
        return g[a][1] < g[b][1] + g[b][2] - kEps && g[b][1] < g[a][1] + g[a][2] - kEps;
    };
    plan.Above.resize(n);
    std::vector<int> done, above;
    done.reserve(n);
    for (int idx : plan.Order) {
        above.clear();
        for (int j : done)
            if (bottom(j) <= top(idx) + kEps && overlaps(j, idx))
                above.push_back(j);
        // A component hides one placed before it that it lies under. Only a later one can:
        // components of no height at one top would otherwise hide each other, and the next
        // one down would follow neither of them.
        for (size_t a = 0; a < above.size(); ++a) {
            const int j = above[a];
            const bool shadowed = std::any_of(above.begin() + a + 1, above.end(),
                                              [&](int k) { return top(k) >= bottom(j) - kEps && overlaps(k, j); });
            if (!shadowed)
                plan.Above[idx].push_back(j);
        }
        done.push_back(idx);
    }
    return plan;
}

bool SameGeometry(const TppLayoutPlan& plan, const std::vector<std::unique_ptr<TppComponent>>& components)
{
    if (plan.Geometry.size() != components.size())
        return false;
    for (size_t i = 0; i < components.size(); ++i) {
        const TppComponent& c = *components[i];
        const std::array<double, 4>& g = plan.Geometry[i];
        if (g[0] != c.Top() || g[1] != c.Left() || g[2] != c.Width() || g[3] != c.Height())
            return false;
    }
    return true;
}

} // namespace

// Lays out top to bottom: a component moves by the largest growth (or shrink) of the
// nearest components above it that it overlaps horizontally, so a stretching memo pushes
// what is below it and a freed region lets it move up, while side-by-side columns stay
// apart.
TppComponent::TRendered TppContainer::RenderContents(TppRenderContext& ctx, double staticHeight, bool dynamic)
{
    struct TPlace {
        TppComponent* C;
        double OrigBottom, NewTop, NewBottom;
        TppComponent::TRendered R;
        bool Deferred = false;
        bool Shown = false;
    };
    // Held here as well: a component may render nested containers, this one among them again.
    if (!FLayoutPlan || !SameGeometry(*FLayoutPlan, FComponents))
        FLayoutPlan = std::make_shared<const TppLayoutPlan>(MakeLayoutPlan(FComponents));
    const std::shared_ptr<const TppLayoutPlan> plan = FLayoutPlan;
    std::vector<TPlace> placed(FComponents.size());
    for (int idx : plan->Order) {
        TppComponent* c = FComponents[idx].get();
        TPlace p{c, c->Top() + c->Height(), c->Top(), 0, {}};
        if (dynamic) {
            // Moved down by the most that a component it sits under grew.
            bool found = false;
            double shift = 0;
            for (int j : plan->Above[idx]) {
                const TPlace& q = placed[j];
                const double delta = q.NewBottom - q.OrigBottom;
                shift = found ? std::max(shift, delta) : delta;
                found = true;
            }
            p.NewTop = c->Top() + shift;
        }
        double h;
        if (!c->Visible()) {
            h = c->KeepHeightWhenHidden() || !dynamic ? c->Height() : 0;
        } else if (c->StretchWithParent()) {
            p.Deferred = true;
            h = c->Height();
        } else {
            p.R = c->Render(ctx, c->Height());
            // Texts carry their component for data exports; inner containers tagged theirs.
            for (TppPrimitive& item : p.R.Items)
                if (auto* t = std::get_if<TppTextRun>(&item); t && !t->Source)
                    t->Source = c;
            h = dynamic ? p.R.Height : c->Height();
        }
        p.NewBottom = p.NewTop + h;
        placed[idx] = std::move(p);
    }

    TppComponent::TRendered out;
    out.Height = staticHeight;
    if (dynamic) {
        // Components that take the container's height do not decide it.
        double maxOrig = 0, maxNew = 0;
        bool any = false;
        for (const TPlace& p : placed) {
            if (p.Deferred)
                continue;
            maxOrig = std::max(maxOrig, p.OrigBottom);
            maxNew = std::max(maxNew, p.NewBottom);
            any = true;
        }
        if (any)
            out.Height = std::max(0.0, maxNew + (staticHeight - maxOrig));
    }
    const double growth = out.Height - staticHeight;
    size_t count = 0;
    for (TPlace& p : placed) {
        p.Shown = p.C->Visible();
        if (!p.Shown)
            continue;
        if (p.Deferred)
            p.R = p.C->Render(ctx, std::max(0.0, p.C->Height() + growth));
        count += p.R.Items.size();
    }
    // Moved once into a vector of their number, not grown primitive by primitive.
    out.Items.reserve(count);
    for (TPlace& p : placed) {
        if (!p.Shown)
            continue;
        for (TppPrimitive& item : p.R.Items) {
            ppTranslate(item, p.C->Left(), p.NewTop);
            out.Items.push_back(std::move(item));
        }
    }
    return out;
}

void TppRegion::CollectRunning(std::vector<TppCalcComponent*>& out)
{
    for (const auto& c : FComponents)
        c->CollectRunning(out);
}

TppComponent::TRendered TppRegion::Render(TppRenderContext& ctx, double height)
{
    TRendered inner = RenderContents(ctx, height, FStretch);
    TRendered r;
    r.Height = inner.Height;
    if (FPen.isValid() || FBrush.isValid())
        r.Items.push_back(TppRectRun{QRectF(0, 0, Width(), inner.Height), TppShapeType::stRectangle, FPen, 0.75, FBrush});
    for (TppPrimitive& item : inner.Items)
        r.Items.push_back(std::move(item));
    return r;
}

// ---- cutting bands between pages --------------------------------------------------------

namespace {

// The vertical extent of a primitive.
std::pair<double, double> Span(const TppPrimitive& p)
{
    if (const auto* l = std::get_if<TppLineRun>(&p))
        return {std::min(l->From.y(), l->To.y()), std::max(l->From.y(), l->To.y())};
    QRectF box;
    std::visit(
        [&](const auto& r) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(r)>, TppLineRun>)
                box = r.Box;
        },
        p);
    return {box.top(), box.bottom()};
}

bool Cuttable(const TppPrimitive& p)
{
    return std::holds_alternative<TppRectRun>(p) || std::holds_alternative<TppLineRun>(p) ||
           std::holds_alternative<TppImageRun>(p);
}

} // namespace

double ppFirstCut(const std::vector<TppPrimitive>& items, double from, double limit)
{
    // Images are moved whole when they can be: a picture cut in two is a last resort.
    double cut = limit;
    for (bool moved = true; moved && cut > from + kEps;) {
        moved = false;
        for (const TppPrimitive& p : items) {
            if (std::holds_alternative<TppRectRun>(p) || std::holds_alternative<TppLineRun>(p))
                continue;
            const auto [top, bottom] = Span(p);
            if (top < cut - kEps && bottom > cut + kEps) {
                cut = std::max(from, top);
                moved = true;
            }
        }
    }
    return std::max(from, cut);
}

void ppCutItems(std::vector<TppPrimitive>& items, double y, std::vector<TppPrimitive>& below, bool wholeAbove)
{
    std::vector<TppPrimitive> above;
    for (TppPrimitive& p : items) {
        const auto [top, bottom] = Span(p);
        if (bottom <= y + kEps) {
            above.push_back(std::move(p));   // a horizontal line on y included
        } else if (top >= y - kEps) {
            below.push_back(std::move(p));
        } else if (!Cuttable(p)) {
            (wholeAbove ? above : below).push_back(std::move(p));
        } else if (auto* l = std::get_if<TppLineRun>(&p)) {
            // Only vertical lines span heights.
            TppLineRun upper = *l, lower = *l;
            QPointF& upperEnd = upper.From.y() > upper.To.y() ? upper.From : upper.To;
            QPointF& lowerStart = lower.From.y() < lower.To.y() ? lower.From : lower.To;
            upperEnd.setY(y);
            lowerStart.setY(y);
            above.push_back(upper);
            below.push_back(lower);
        } else if (auto* rect = std::get_if<TppRectRun>(&p)) {
            TppRectRun upper = *rect, lower = *rect;
            upper.Box.setBottom(y);
            lower.Box.setTop(y);
            above.push_back(upper);
            below.push_back(lower);
        } else if (auto* img = std::get_if<TppImageRun>(&p)) {
            const double share = (y - top) / (bottom - top);
            const int rows = std::clamp(int(std::lround(img->Image.height() * share)), 0, img->Image.height());
            TppImageRun upper{QRectF(img->Box.left(), top, img->Box.width(), y - top),
                              img->Image.copy(0, 0, img->Image.width(), rows)};
            TppImageRun lower{QRectF(img->Box.left(), y, img->Box.width(), bottom - y),
                              img->Image.copy(0, rows, img->Image.width(), img->Image.height() - rows)};
            above.push_back(upper);
            below.push_back(lower);
        }
    }
    items = std::move(above);
}
