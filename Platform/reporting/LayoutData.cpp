// Layouts as JSON. One transfer function per kind of object lists its properties once and
// serves both directions (TArchive saves or loads); a component kind is one entry of
// Kinds(): its type name, its class and its transfer function.
#include "Platform/reporting/LayoutData.h"

#include "Platform/rtl/Object.h"
#include "Platform/reporting/CrossTab.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/reporting/Report.h"
#include "Platform/reporting/SubReport.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

// ---- the registry of named handlers ----------------------------------------------------

namespace {

struct TRegistry {
    std::mutex Lock;
    std::map<QString, TppEventRegistry::THandler> Handlers;   // by case-folded name
};

TRegistry& Registry()
{
    static TRegistry r;
    return r;
}

const char* const kHandlerKinds[] = {"void(sender)", "void(sender, QString&)", "void(sender, Variant&)",
                                     "Variant(sender)", "QString(sender)", "void(sender, QStringList&)",
                                     "void(sender, TppCrossTabCaption, const Variant&, TppCrossTabCell&, QString&)"};

// An event bound to a named handler: the event's callable remembers the name.
template <typename R, typename... A>
struct TBound {
    QString Name;
    std::function<R(const TppEventSender&, A...)> Handler;
    TppEventSender Sender;
    R operator()(A... args) const { return Handler(Sender, std::forward<A>(args)...); }
};

template <typename Sig>
struct TSig;
template <typename R, typename... A>
struct TSig<R(A...)> {
    using Bound = TBound<R, A...>;
    using Handler = std::function<R(const TppEventSender&, A...)>;
};

} // namespace

void TppEventRegistry::Add(const QString& name, THandler handler)
{
    TRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.Lock);
    r.Handlers[name.toCaseFolded()] = std::move(handler);
}

void TppEventRegistry::Unregister(const QString& name)
{
    TRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.Lock);
    r.Handlers.erase(name.toCaseFolded());
}

bool TppEventRegistry::IsRegistered(const QString& name)
{
    TRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.Lock);
    return r.Handlers.count(name.toCaseFolded()) > 0;
}

template <typename Sig>
void TppEventRegistry::Bind(std::function<Sig>& event, const QString& name, const TppEventSender& sender)
{
    using Handler = typename TSig<Sig>::Handler;
    THandler found;
    {
        TRegistry& r = Registry();
        std::lock_guard<std::mutex> guard(r.Lock);
        auto it = r.Handlers.find(name.toCaseFolded());
        if (it == r.Handlers.end())
            throw ELayoutDataError(QStringLiteral("No event handler is registered as \"%1\"").arg(name));
        found = it->second;
    }
    const Handler* h = std::get_if<Handler>(&found);
    if (!h)
        throw ELayoutDataError(QStringLiteral("The event handler \"%1\" has the signature %2, not the one this event needs (%3)")
                                   .arg(name, QLatin1String(kHandlerKinds[found.index()]),
                                        QLatin1String(kHandlerKinds[THandler(Handler()).index()])));
    event = typename TSig<Sig>::Bound{name, *h, sender};
}

template <typename Sig>
QString TppEventRegistry::BoundName(const std::function<Sig>& event)
{
    if (!event)
        return {};
    if (const auto* b = event.template target<typename TSig<Sig>::Bound>())
        return b->Name;
    throw ELayoutDataError(QStringLiteral("The event is set in code; only events bound to a registered handler by name can be stored"));
}

#define PP_EVENT_SIGNATURE(Sig)                                                                              \
    template void TppEventRegistry::Bind<Sig>(std::function<Sig>&, const QString&, const TppEventSender&); \
    template QString TppEventRegistry::BoundName<Sig>(const std::function<Sig>&);
PP_EVENT_SIGNATURE(void())
PP_EVENT_SIGNATURE(void(QString&))
PP_EVENT_SIGNATURE(void(Variant&))
PP_EVENT_SIGNATURE(Variant())
PP_EVENT_SIGNATURE(QString())
PP_EVENT_SIGNATURE(void(QStringList&))
PP_EVENT_SIGNATURE(void(TppCrossTabCaption, const Variant&, TppCrossTabCell&, QString&))
#undef PP_EVENT_SIGNATURE

// ---- values -----------------------------------------------------------------------------

namespace {

constexpr int kVersion = 1;

template <typename E>
struct TEnumNames;
#define PP_ENUM_NAMES(E, ...)                                             \
    template <>                                                           \
    struct TEnumNames<E> {                                                \
        static constexpr const char* Names[] = {__VA_ARGS__};             \
    };
PP_ENUM_NAMES(TppTextAlignment, "taLeftJustified", "taRightJustified", "taCentered")
PP_ENUM_NAMES(TppPaperSize, "A4", "A5", "Letter")
PP_ENUM_NAMES(TppOrientation, "poPortrait", "poLandscape")
PP_ENUM_NAMES(TppCalcType, "dcSum", "dcCount", "dcAverage", "dcMinimum", "dcMaximum")
PP_ENUM_NAMES(TppResetType, "rtGroup", "rtPage", "rtNever")
PP_ENUM_NAMES(TppSysVarType, "vtPageNo", "vtPageCount", "vtPageNoDesc", "vtPrintDateTime", "vtDate", "vtTime")
PP_ENUM_NAMES(TppPrintHeight, "phStatic", "phDynamic")
PP_ENUM_NAMES(TppNoDataBehavior, "ndBlankReport", "ndMessageOnPage", "ndNoPages")
PP_ENUM_NAMES(TppLineOrientation, "loHorizontal", "loVertical")
PP_ENUM_NAMES(TppShapeType, "stRectangle", "stRoundRect", "stEllipse")
PP_ENUM_NAMES(TppColumnTraversal, "ctTopToBottom", "ctLeftToRight")
PP_ENUM_NAMES(TppCrossTabPaging, "cpAcrossThenDown", "cpDownThenAcross")
#undef PP_ENUM_NAMES

QString ColorName(const QColor& c)
{
    return c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

// What loading needs besides the data: the pipelines to bind and the report's groups.
struct TContext {
    TppReport* Report = nullptr;
    const std::vector<TppDBPipeline*>* Pipelines = nullptr;
};

// One JSON object being written or read. Reading marks the keys it takes, so that a key
// nothing took (a misspelt property) is an error rather than silently ignored.
class TArchive {
public:
    TArchive(bool saving, const QString& path, TContext& ctx) : Saving(saving), Path(path), Ctx(ctx) {}

    const bool Saving;
    QJsonObject Obj;
    QString Path;
    TContext& Ctx;
    TppEventSender Sender;
    // The objects whose values are defaults (saving leaves those out).
    const TppComponent* DefComponent = nullptr;
    const TppBand* DefBand = nullptr;
    const TppGroup* DefGroup = nullptr;
    const TppReport* DefReport = nullptr;
    // The font new text components of the container take.
    TppFont ContainerFont;

    [[noreturn]] void Fail(const QString& what) const
    {
        throw ELayoutDataError(QStringLiteral("Layout data, at %1: %2").arg(Path.isEmpty() ? QStringLiteral("top level") : Path, what));
    }

    bool Has(const char* key) const { return Obj.contains(QLatin1String(key)); }
    QJsonValue Take(const char* key)
    {
        FUsed.insert(QLatin1String(key));
        return Obj.value(QLatin1String(key));
    }
    void Put(const char* key, const QJsonValue& v) { Obj.insert(QLatin1String(key), v); }

    // A property by getter and setter, left out when it has the default value.
    template <class O, class C1, class C2, class G, class S>
    void Prop(const char* key, O& o, G (C1::*get)() const, void (C2::*set)(S))
    {
        using V = std::decay_t<G>;
        if (Saving) {
            const V v = (o.*get)();
            if (const O* d = Default<O>(); d && v == (d->*get)())
                return;
            Put(key, ToJson(v));
        } else if (Has(key)) {
            const V v = FromJson<V>(key, Take(key));
            try {
                (o.*set)(v);
            } catch (const ELayoutDataError&) {
                throw;
            } catch (const EReportError& e) {
                // A value the object refuses (a column count out of range).
                Fail(QStringLiteral("\"%1\": %2").arg(QLatin1String(key), e.Message()));
            }
        }
    }

    template <typename Sig>
    void Event(const char* key, std::function<Sig>& event)
    {
        if (Saving) {
            if (!event)
                return;
            QString name;
            try {
                name = TppEventRegistry::BoundName(event);
            } catch (const ELayoutDataError&) {
                Fail(QStringLiteral("event %1 is set in code; only events bound to a registered handler by name can be stored")
                         .arg(QLatin1String(key)));
            }
            FEvents.insert(QLatin1String(key), name);
        } else if (FEvents.contains(QLatin1String(key))) {
            FUsedEvents.insert(QLatin1String(key));
            const QJsonValue v = FEvents.value(QLatin1String(key));
            if (!v.isString() || v.toString().isEmpty())
                Fail(QStringLiteral("event %1 must name a handler").arg(QLatin1String(key)));
            try {
                TppEventRegistry::Bind(event, v.toString(), Sender);
            } catch (const ELayoutDataError& e) {
                Fail(QStringLiteral("event %1: %2").arg(QLatin1String(key), e.Message()));
            }
        }
    }

    // A child object (saving: added when not empty; loading: read when present).
    template <typename F>
    void Child(const char* key, F transfer)
    {
        TArchive child(Saving, Join(QLatin1String(key)), Ctx);
        child.Sender = Sender;
        child.ContainerFont = ContainerFont;
        if (Saving) {
            transfer(child);
            child.Finish();
            if (!child.Obj.isEmpty())
                Put(key, child.Obj);
        } else if (Has(key)) {
            const QJsonValue v = Take(key);
            if (!v.isObject())
                Fail(QStringLiteral("\"%1\" must be an object").arg(QLatin1String(key)));
            child.Obj = v.toObject();
            child.Start();
            transfer(child);
            child.Finish();
        }
    }

    QString Join(const QString& key) const { return Path.isEmpty() ? key : Path + QLatin1Char('.') + key; }

    // Loading: takes the events apart. Saving: puts them in.
    void Start()
    {
        if (Has("Events")) {
            const QJsonValue v = Take("Events");
            if (!v.isObject())
                Fail(QStringLiteral("\"Events\" must be an object"));
            FEvents = v.toObject();
        }
    }
    void Finish()
    {
        if (Saving) {
            if (!FEvents.isEmpty())
                Put("Events", FEvents);
            return;
        }
        for (auto it = Obj.begin(); it != Obj.end(); ++it)
            if (!FUsed.contains(it.key()))
                Fail(QStringLiteral("unknown property \"%1\"").arg(it.key()));
        for (auto it = FEvents.begin(); it != FEvents.end(); ++it)
            if (!FUsedEvents.contains(it.key()))
                Fail(QStringLiteral("unknown event \"%1\"").arg(it.key()));
    }

    // ---- conversions ----
    QJsonValue ToJson(double v) const { return v; }
    QJsonValue ToJson(bool v) const { return v; }
    QJsonValue ToJson(int v) const { return v; }
    QJsonValue ToJson(const QString& v) const { return v; }
    QJsonValue ToJson(const QStringList& v) const { return QJsonArray::fromStringList(v); }
    QJsonValue ToJson(const QColor& v) const { return v.isValid() ? QJsonValue(ColorName(v)) : QJsonValue(); }
    template <typename E, typename = std::enable_if_t<std::is_enum_v<E>>>
    QJsonValue ToJson(E v) const
    {
        return QLatin1String(TEnumNames<E>::Names[int(v)]);
    }
    QJsonValue ToJson(const TppFont& f) const
    {
        QJsonObject o;
        o.insert(QLatin1String("Name"), f.Name);
        o.insert(QLatin1String("Size"), f.Size);
        if (f.Bold)
            o.insert(QLatin1String("Bold"), true);
        if (f.Italic)
            o.insert(QLatin1String("Italic"), true);
        if (f.Underline)
            o.insert(QLatin1String("Underline"), true);
        if (f.Color != QColor(Qt::black))
            o.insert(QLatin1String("Color"), ToJson(f.Color));
        return o;
    }
    QJsonValue ToJson(const QImage& img) const
    {
        if (img.isNull())
            return {};
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "PNG");
        return QString::fromLatin1(png.toBase64());
    }
    QJsonValue ToJson(TppDBPipeline* p) const
    {
        if (!p)
            return {};
        if (p->Name().isEmpty())
            Fail(QStringLiteral("a pipeline without a name cannot be stored"));
        return p->Name();
    }
    QJsonValue ToJson(const Variant& v) const
    {
        switch (v.VarType()) {
        case varNull:
            return {};
        case varBoolean:
            return v.AsBoolean();
        case varUString:
        case varString:
            return v.AsString();
        default:
            if (VarIsNumeric(v))
                return v.AsDouble();
        }
        Fail(QStringLiteral("only numbers, texts, Booleans and Null can be stored as values"));
    }

    [[noreturn]] void WrongType(const char* key, const char* what) const
    {
        Fail(QStringLiteral("\"%1\" must be %2").arg(QLatin1String(key), QLatin1String(what)));
    }

    template <typename V>
    V FromJson(const char* key, const QJsonValue& j) const
    {
        if constexpr (std::is_same_v<V, double>) {
            if (!j.isDouble())
                WrongType(key, "a number");
            return j.toDouble();
        } else if constexpr (std::is_same_v<V, int>) {
            if (!j.isDouble() || j.toDouble() != std::floor(j.toDouble()))
                WrongType(key, "a whole number");
            return j.toInt();
        } else if constexpr (std::is_same_v<V, bool>) {
            if (!j.isBool())
                WrongType(key, "true or false");
            return j.toBool();
        } else if constexpr (std::is_same_v<V, QString>) {
            if (!j.isString())
                WrongType(key, "a text");
            return j.toString();
        } else if constexpr (std::is_same_v<V, QStringList>) {
            if (!j.isArray())
                WrongType(key, "an array of texts");
            QStringList out;
            for (const QJsonValue& line : j.toArray()) {
                if (!line.isString())
                    WrongType(key, "an array of texts");
                out << line.toString();
            }
            return out;
        } else if constexpr (std::is_same_v<V, QColor>) {
            if (j.isNull())
                return QColor();
            const QColor c = j.isString() ? QColor::fromString(j.toString()) : QColor();
            if (!c.isValid())
                WrongType(key, "a colour (\"#rrggbb\" or \"#aarrggbb\") or null");
            return c;
        } else if constexpr (std::is_enum_v<V>) {
            if (j.isString())
                for (int i = 0; i < int(std::size(TEnumNames<V>::Names)); ++i)
                    if (j.toString() == QLatin1String(TEnumNames<V>::Names[i]))
                        return V(i);
            QStringList names;
            for (const char* n : TEnumNames<V>::Names)
                names << QLatin1String(n);
            Fail(QStringLiteral("\"%1\" must be one of %2").arg(QLatin1String(key), names.join(QLatin1String(", "))));
        } else if constexpr (std::is_same_v<V, TppFont>) {
            if (!j.isObject())
                WrongType(key, "an object");
            TArchive f(false, Join(QLatin1String(key)), Ctx);
            f.Obj = j.toObject();
            TppFont font;
            if (f.Has("Name"))
                font.Name = f.FromJson<QString>("Name", f.Take("Name"));
            if (f.Has("Size"))
                font.Size = f.FromJson<double>("Size", f.Take("Size"));
            if (f.Has("Bold"))
                font.Bold = f.FromJson<bool>("Bold", f.Take("Bold"));
            if (f.Has("Italic"))
                font.Italic = f.FromJson<bool>("Italic", f.Take("Italic"));
            if (f.Has("Underline"))
                font.Underline = f.FromJson<bool>("Underline", f.Take("Underline"));
            if (f.Has("Color"))
                font.Color = f.FromJson<QColor>("Color", f.Take("Color"));
            f.Finish();
            return font;
        } else if constexpr (std::is_same_v<V, QImage>) {
            if (j.isNull())
                return QImage();
            QImage img;
            if (!j.isString() || !img.loadFromData(QByteArray::fromBase64(j.toString().toLatin1()), "PNG"))
                WrongType(key, "a PNG image in base 64");
            return img;
        } else if constexpr (std::is_same_v<V, TppDBPipeline*>) {
            if (j.isNull())
                return nullptr;
            if (!j.isString())
                WrongType(key, "a pipeline name");
            if (Ctx.Pipelines)
                for (TppDBPipeline* p : *Ctx.Pipelines)
                    if (p && p->Name().compare(j.toString(), Qt::CaseInsensitive) == 0)
                        return p;
            Fail(QStringLiteral("unknown pipeline \"%1\"").arg(j.toString()));
        } else if constexpr (std::is_same_v<V, Variant>) {
            if (j.isNull())
                return Variant::Null();
            if (j.isBool())
                return j.toBool();
            if (j.isString())
                return j.toString();
            if (j.isDouble()) {
                // JSON does not tell 1 from 1.0: whole numbers load as integers.
                const double d = j.toDouble();
                if (d == std::floor(d) && std::abs(d) < 2147483648.0)
                    return int(d);
                return d;
            }
            WrongType(key, "a number, text, true, false or null");
        } else {
            static_assert(sizeof(V) == 0, "no JSON form for this type");
        }
    }

private:
    template <class O>
    const O* Default() const
    {
        if constexpr (std::is_base_of_v<TppBand, O>)
            return DefBand;
        else if constexpr (std::is_same_v<O, TppGroup>)
            return DefGroup;
        else if constexpr (std::is_same_v<O, TppReport>)
            return DefReport;
        else
            return dynamic_cast<const O*>(DefComponent);
    }

    QSet<QString> FUsed, FUsedEvents;
    QJsonObject FEvents;
};

// ---- components -------------------------------------------------------------------------

void Contents(TArchive& a, TppContainer& c);

void Common(TArchive& a, TppComponent& c, double defaultHeight)
{
    a.Prop("Name", c, &TppComponent::Name, &TppComponent::SetName);
    a.Prop("Left", c, &TppComponent::Left, &TppComponent::SetLeft);
    a.Prop("Top", c, &TppComponent::Top, &TppComponent::SetTop);
    a.Prop("Width", c, &TppComponent::Width, &TppComponent::SetWidth);
    if (a.Saving) {
        if (c.Height() != defaultHeight)
            a.Put("Height", c.Height());
    } else {
        c.SetHeight(a.Has("Height") ? a.FromJson<double>("Height", a.Take("Height")) : defaultHeight);
    }
    a.Prop("Visible", c, &TppComponent::Visible, &TppComponent::SetVisible);
    a.Prop("KeepHeightWhenHidden", c, &TppComponent::KeepHeightWhenHidden, &TppComponent::SetKeepHeightWhenHidden);
    a.Prop("StretchWithParent", c, &TppComponent::StretchWithParent, &TppComponent::SetStretchWithParent);
}

void Plain(TArchive& a, TppComponent& c)
{
    Common(a, c, a.DefComponent ? a.DefComponent->Height() : c.Height());
}

// A component's font defaults to its container's.
template <class T>
void Font(TArchive& a, T& c)
{
    if (a.Saving) {
        if (!(c.Font() == a.ContainerFont))
            a.Put("Font", a.ToJson(c.Font()));
    } else {
        c.SetFont(a.Has("Font") ? a.FromJson<TppFont>("Font", a.Take("Font")) : a.ContainerFont);
    }
}

// A text component's height defaults to its font's line.
void Text(TArchive& a, TppTextComponent& c)
{
    Font(a, c);
    Common(a, c, ppLineHeight(c.Font()));
    a.Prop("Alignment", c, &TppTextComponent::Alignment, &TppTextComponent::SetAlignment);
    a.Prop("DisplayFormat", c, &TppTextComponent::DisplayFormat, &TppTextComponent::SetDisplayFormat);
    a.Prop("BlankWhenZero", c, &TppTextComponent::BlankWhenZero, &TppTextComponent::SetBlankWhenZero);
    a.Event("OnGetText", c.OnGetText);
}

void Data(TArchive& a, TppDBComponentBase& c)
{
    a.Prop("DataField", c, &TppDBComponentBase::DataField, &TppDBComponentBase::SetDataField);
    a.Prop("DataPipeline", c, &TppDBComponentBase::DataPipeline, &TppDBComponentBase::SetDataPipeline);
}

// Totals reset per group (stored as the group's position), per page or never.
template <class T>
void Reset(TArchive& a, T& c)
{
    a.Prop("ResetType", c, &T::ResetType, &T::SetResetType);
    if (a.Saving) {
        if (c.ResetType() == TppResetType::rtGroup && c.ResetGroup())
            a.Put("ResetGroup", c.ResetGroup()->Level());
        return;
    }
    if (a.Has("ResetGroup")) {
        const int level = a.FromJson<int>("ResetGroup", a.Take("ResetGroup"));
        if (level < 0 || level >= a.Ctx.Report->GroupCount())
            a.Fail(QStringLiteral("\"ResetGroup\" %1 is not a group of the layout").arg(level));
        c.SetResetGroup(&a.Ctx.Report->Groups(level));
    } else if (c.ResetType() == TppResetType::rtGroup) {
        a.Fail(QStringLiteral("\"ResetType\" rtGroup needs \"ResetGroup\""));
    }
}

void Memo(TArchive& a, TppMemo& c)
{
    Text(a, c);
    if (a.Saving) {
        if (!c.Lines().isEmpty())
            a.Put("Lines", a.ToJson(c.Lines()));
    } else if (a.Has("Lines")) {
        c.SetLines(a.FromJson<QStringList>("Lines", a.Take("Lines")));
    }
    a.Prop("Stretch", c, &TppMemo::Stretch, &TppMemo::SetStretch);
    a.Event("OnGetMemo", c.OnGetMemo);
}

void Image(TArchive& a, TppImage& c)
{
    Plain(a, c);
    a.Prop("Stretch", c, &TppImage::Stretch, &TppImage::SetStretch);
    a.Prop("MaintainAspectRatio", c, &TppImage::MaintainAspectRatio, &TppImage::SetMaintainAspectRatio);
    a.Prop("Center", c, &TppImage::Center, &TppImage::SetCenter);
}

void Report(TArchive& a, TppReport& r, const TppReport& def, bool nested);

// The child layout goes inside the component, through the same transfer as the top level;
// its totals refer to its own groups.
void SubReport(TArchive& a, TppSubReport& c)
{
    Plain(a, c);
    a.Prop("NewPage", c, &TppSubReport::NewPage, &TppSubReport::SetNewPage);
    TContext ctx{&c.Report(), a.Ctx.Pipelines};
    TArchive child(a.Saving, a.Join(QStringLiteral("Report")), ctx);
    const TppReport def;
    if (a.Saving) {
        Report(child, c.Report(), def, true);
        child.Finish();
        a.Put("Report", child.Obj);
    } else if (a.Has("Report")) {
        const QJsonValue v = a.Take("Report");
        if (!v.isObject())
            a.WrongType("Report", "an object");
        child.Obj = v.toObject();
        child.Start();
        Report(child, c.Report(), def, true);
        child.Finish();
    }
}

void CrossTab(TArchive& a, TppCrossTab& c)
{
    Font(a, c);
    Plain(a, c);
    Data(a, c);
    a.Prop("RowField", c, &TppCrossTab::RowField, &TppCrossTab::SetRowField);
    a.Prop("ColumnField", c, &TppCrossTab::ColumnField, &TppCrossTab::SetColumnField);
    a.Prop("SecondColumnField", c, &TppCrossTab::SecondColumnField, &TppCrossTab::SetSecondColumnField);
    a.Prop("RowDisplayFormat", c, &TppCrossTab::RowDisplayFormat, &TppCrossTab::SetRowDisplayFormat);
    a.Prop("ColumnDisplayFormat", c, &TppCrossTab::ColumnDisplayFormat, &TppCrossTab::SetColumnDisplayFormat);
    a.Prop("SecondColumnDisplayFormat", c, &TppCrossTab::SecondColumnDisplayFormat, &TppCrossTab::SetSecondColumnDisplayFormat);
    a.Prop("CalcType", c, &TppCrossTab::CalcType, &TppCrossTab::SetCalcType);
    a.Prop("DisplayFormat", c, &TppCrossTab::DisplayFormat, &TppCrossTab::SetDisplayFormat);
    a.Prop("RowCaptionWidth", c, &TppCrossTab::RowCaptionWidth, &TppCrossTab::SetRowCaptionWidth);
    a.Prop("CellWidth", c, &TppCrossTab::CellWidth, &TppCrossTab::SetCellWidth);
    a.Prop("RowHeight", c, &TppCrossTab::RowHeight, &TppCrossTab::SetRowHeight);
    a.Prop("ShowRowTotals", c, &TppCrossTab::ShowRowTotals, &TppCrossTab::SetShowRowTotals);
    a.Prop("ShowColumnTotals", c, &TppCrossTab::ShowColumnTotals, &TppCrossTab::SetShowColumnTotals);
    a.Prop("Caption", c, &TppCrossTab::Caption, &TppCrossTab::SetCaption);
    a.Prop("ColumnCaption", c, &TppCrossTab::ColumnCaption, &TppCrossTab::SetColumnCaption);
    a.Prop("TotalCaption", c, &TppCrossTab::TotalCaption, &TppCrossTab::SetTotalCaption);
    a.Prop("Paging", c, &TppCrossTab::Paging, &TppCrossTab::SetPaging);
    a.Prop("GridColor", c, &TppCrossTab::GridColor, &TppCrossTab::SetGridColor);
    a.Event("OnGetCaptionText", c.OnGetCaptionText);
}

struct TKind {
    const char* Type;
    std::type_index Class;
    std::unique_ptr<TppComponent> (*Create)();
    std::function<void(TArchive&, TppComponent&)> Transfer;
};

template <class T>
TKind Kind(const char* type, void (*transfer)(TArchive&, T&))
{
    return {type, typeid(T), [] { return std::unique_ptr<TppComponent>(std::make_unique<T>()); },
            [transfer](TArchive& a, TppComponent& c) { transfer(a, static_cast<T&>(c)); }};
}

// Every component kind that has a data form. Saving refuses a component of any other class
// (a kind added to the engine without an entry here is never dropped silently).
const std::vector<TKind>& Kinds()
{
    static const std::vector<TKind> kinds{
        Kind<TppLabel>("Label",
                       [](TArchive& a, TppLabel& c) {
                           Text(a, c);
                           a.Prop("Caption", c, &TppLabel::Caption, &TppLabel::SetCaption);
                       }),
        Kind<TppDBText>("DBText",
                        [](TArchive& a, TppDBText& c) {
                            Text(a, c);
                            Data(a, c);
                        }),
        Kind<TppDBCalc>("DBCalc",
                        [](TArchive& a, TppDBCalc& c) {
                            Text(a, c);
                            Data(a, c);
                            a.Prop("DBCalcType", c, &TppDBCalc::DBCalcType, &TppDBCalc::SetDBCalcType);
                            Reset(a, c);
                            a.Prop("LookAhead", c, &TppDBCalc::LookAhead, &TppDBCalc::SetLookAhead);
                            a.Event("OnGetValue", c.OnGetValue);
                        }),
        Kind<TppVariable>("Variable",
                          [](TArchive& a, TppVariable& c) {
                              Text(a, c);
                              Reset(a, c);
                              if (a.Saving) {
                                  const Variant v = c.InitialValue();
                                  if (!(v.VarType() == varInteger && v.AsInteger() == 0))
                                      a.Put("InitialValue", a.ToJson(v));
                              } else if (a.Has("InitialValue")) {
                                  c.SetInitialValue(a.FromJson<Variant>("InitialValue", a.Take("InitialValue")));
                              }
                              a.Event("OnCalc", c.OnCalc);
                          }),
        Kind<TppSystemVariable>("SystemVariable",
                                [](TArchive& a, TppSystemVariable& c) {
                                    Text(a, c);
                                    a.Prop("VarType", c, &TppSystemVariable::VarType, &TppSystemVariable::SetVarType);
                                }),
        Kind<TppMemo>("Memo", [](TArchive& a, TppMemo& c) { Memo(a, c); }),
        Kind<TppDBMemo>("DBMemo",
                        [](TArchive& a, TppDBMemo& c) {
                            Memo(a, c);
                            Data(a, c);
                        }),
        Kind<TppLine>("Line",
                      [](TArchive& a, TppLine& c) {
                          Plain(a, c);
                          a.Prop("Orientation", c, &TppLine::Orientation, &TppLine::SetOrientation);
                          a.Prop("Weight", c, &TppLine::Weight, &TppLine::SetWeight);
                          a.Prop("Color", c, &TppLine::Color, &TppLine::SetColor);
                      }),
        Kind<TppShape>("Shape",
                       [](TArchive& a, TppShape& c) {
                           Plain(a, c);
                           a.Prop("Shape", c, &TppShape::Shape, &TppShape::SetShape);
                           a.Prop("PenColor", c, &TppShape::PenColor, &TppShape::SetPenColor);
                           a.Prop("PenWidth", c, &TppShape::PenWidth, &TppShape::SetPenWidth);
                           a.Prop("BrushColor", c, &TppShape::BrushColor, &TppShape::SetBrushColor);
                       }),
        Kind<TppImage>("Image",
                       [](TArchive& a, TppImage& c) {
                           Image(a, c);
                           a.Prop("Picture", c, &TppImage::Picture, &TppImage::SetPicture);
                       }),
        Kind<TppDBImage>("DBImage",
                         [](TArchive& a, TppDBImage& c) {
                             Image(a, c);
                             Data(a, c);
                         }),
        Kind<TppDBCheckBox>("DBCheckBox",
                            [](TArchive& a, TppDBCheckBox& c) {
                                Plain(a, c);
                                Data(a, c);
                            }),
        Kind<TppRegion>("Region",
                        [](TArchive& a, TppRegion& c) {
                            Plain(a, c);
                            a.Prop("Stretch", c, &TppRegion::Stretch, &TppRegion::SetStretch);
                            a.Prop("PenColor", c, &TppRegion::PenColor, &TppRegion::SetPenColor);
                            a.Prop("BrushColor", c, &TppRegion::BrushColor, &TppRegion::SetBrushColor);
                            Contents(a, c);
                        }),
        Kind<TppSubReport>("SubReport", &SubReport),
        Kind<TppCrossTab>("CrossTab", &CrossTab),
    };
    return kinds;
}

const TKind* KindOf(const TppComponent& c)
{
    for (const TKind& k : Kinds())
        if (k.Class == std::type_index(typeid(c)))
            return &k;
    return nullptr;
}

const TKind* KindNamed(const QString& type)
{
    for (const TKind& k : Kinds())
        if (type == QLatin1String(k.Type))
            return &k;
    return nullptr;
}

void Contents(TArchive& a, TppContainer& c)
{
    if (a.Saving) {
        if (!(c.DefaultFont() == TppFont()))
            a.Put("DefaultFont", a.ToJson(c.DefaultFont()));
    } else if (a.Has("DefaultFont")) {
        c.SetDefaultFont(a.FromJson<TppFont>("DefaultFont", a.Take("DefaultFont")));
    }
    QJsonArray items;
    if (!a.Saving && a.Has("Components")) {
        const QJsonValue v = a.Take("Components");
        if (!v.isArray())
            a.WrongType("Components", "an array");
        items = v.toArray();
    }
    const int count = a.Saving ? c.ComponentCount() : int(items.size());
    for (int i = 0; i < count; ++i) {
        TArchive item(a.Saving, a.Join(QStringLiteral("Components[%1]").arg(i)), a.Ctx);
        item.Sender = a.Sender;
        item.ContainerFont = c.DefaultFont();
        const TKind* kind = nullptr;
        TppComponent* comp = nullptr;
        std::unique_ptr<TppComponent> fresh;
        if (a.Saving) {
            comp = c.Components(i);
            if (!comp->Name().isEmpty())
                item.Path += QStringLiteral(" (%1)").arg(comp->Name());
            kind = KindOf(*comp);
            if (!kind)
                item.Fail(QStringLiteral("a component of class %1 has no data form").arg(ClassNameOf(typeid(*comp))));
            item.Put("Type", QLatin1String(kind->Type));
            fresh = kind->Create();
            item.DefComponent = fresh.get();
        } else {
            if (!items[i].isObject())
                item.Fail(QStringLiteral("a component must be an object"));
            item.Obj = items[i].toObject();
            const QJsonValue type = item.Take("Type");
            if (!type.isString())
                item.Fail(QStringLiteral("\"Type\" must name the component's kind"));
            kind = KindNamed(type.toString());
            if (!kind)
                item.Fail(QStringLiteral("unknown component type \"%1\"").arg(type.toString()));
            comp = &c.Add(kind->Create());
            item.Start();
        }
        item.Sender.Component = comp;
        kind->Transfer(item, *comp);
        item.Finish();
        if (a.Saving)
            items.append(item.Obj);
    }
    if (a.Saving && !items.isEmpty())
        a.Put("Components", items);
}

// ---- bands, groups, report ------------------------------------------------------------

void Band(TArchive& a, TppBand& b)
{
    const TppBand def(b.BandType(), nullptr);
    a.DefBand = &def;
    a.Sender.Band = &b;
    a.Prop("Height", b, &TppBand::Height, &TppBand::SetHeight);
    a.Prop("Visible", b, &TppBand::Visible, &TppBand::SetVisible);
    a.Prop("PrintHeight", b, &TppBand::PrintHeight, &TppBand::SetPrintHeight);
    a.Event("BeforePrint", b.BeforePrint);
    a.Event("AfterPrint", b.AfterPrint);
    Contents(a, b);
    a.DefBand = nullptr;
}

void Group(TArchive& a, TppGroup& g)
{
    TppGroup def(nullptr, 0);
    a.DefGroup = &def;
    a.Sender.Group = &g;
    a.Prop("BreakName", g, &TppGroup::BreakName, &TppGroup::SetBreakName);
    a.Prop("NewPage", g, &TppGroup::NewPage, &TppGroup::SetNewPage);
    a.Prop("ResetPageNo", g, &TppGroup::ResetPageNo, &TppGroup::SetResetPageNo);
    a.Prop("KeepTogether", g, &TppGroup::KeepTogether, &TppGroup::SetKeepTogether);
    a.Prop("ReprintOnSubsequentPage", g, &TppGroup::ReprintOnSubsequentPage, &TppGroup::SetReprintOnSubsequentPage);
    a.Prop("NewColumn", g, &TppGroup::NewColumn, &TppGroup::SetNewColumn);
    a.Event("OnGroupBreak", g.OnGroupBreak);
    a.Event("OnGetBreakValue", g.OnGetBreakValue);
    a.Child("Header", [&g](TArchive& c) { Band(c, g.Header()); });
    a.Child("Footer", [&g](TArchive& c) { Band(c, g.Footer()); });
}

// The top level carries the format's version; a sub-report's layout inside it does not.
void Report(TArchive& a, TppReport& r, const TppReport& def, bool nested)
{
    a.DefReport = &def;
    a.Sender.Report = &r;
    if (!nested) {
        if (a.Saving) {
            a.Put("Version", kVersion);
        } else {
            const QJsonValue v = a.Take("Version");
            if (!v.isDouble() || v.toInt() != kVersion)
                a.Fail(QStringLiteral("\"Version\" must be %1").arg(kVersion));
        }
    }
    a.Prop("Name", r, &TppReport::Name, &TppReport::SetName);
    a.Prop("DocumentName", r, &TppReport::DocumentName, &TppReport::SetDocumentName);
    a.Prop("DataPipeline", r, &TppReport::DataPipeline, &TppReport::SetDataPipeline);
    a.Prop("PaperSize", r, &TppReport::PaperSize, &TppReport::SetPaperSize);
    a.Prop("Orientation", r, &TppReport::Orientation, &TppReport::SetOrientation);
    if (a.Saving) {
        a.Put("Margins", QJsonArray{r.MarginLeft(), r.MarginTop(), r.MarginRight(), r.MarginBottom()});
    } else if (a.Has("Margins")) {
        const QJsonValue v = a.Take("Margins");
        const QJsonArray m = v.toArray();
        if (!v.isArray() || m.size() != 4 || !std::all_of(m.begin(), m.end(), [](const QJsonValue& x) { return x.isDouble(); }))
            a.WrongType("Margins", "four numbers: left, top, right, bottom");
        r.SetMargins(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble());
    }
    a.Prop("Columns", r, &TppReport::Columns, &TppReport::SetColumns);
    a.Prop("ColumnWidth", r, &TppReport::ColumnWidth, &TppReport::SetColumnWidth);
    a.Prop("ColumnTraversal", r, &TppReport::ColumnTraversal, &TppReport::SetColumnTraversal);
    a.Prop("PageLimit", r, &TppReport::PageLimit, &TppReport::SetPageLimit);
    a.Prop("NoDataBehavior", r, &TppReport::NoDataBehavior, &TppReport::SetNoDataBehavior);
    a.Prop("NoDataText", r, &TppReport::NoDataText, &TppReport::SetNoDataText);
    a.Event("OnStartFirstPass", r.OnStartFirstPass);
    a.Event("OnStartSecondPass", r.OnStartSecondPass);
    a.Event("BeforePrint", r.BeforePrint);
    a.Event("AfterPrint", r.AfterPrint);
    a.Event("OnStartPage", r.OnStartPage);
    a.Event("OnEndPage", r.OnEndPage);

    // Groups first: totals in any band refer to them by position.
    QJsonArray groups;
    if (a.Saving) {
        for (int i = 0; i < r.GroupCount(); ++i) {
            TArchive g(true, a.Join(QStringLiteral("Groups[%1]").arg(i)), a.Ctx);
            g.Sender = a.Sender;
            Group(g, r.Groups(i));
            g.Finish();
            groups.append(g.Obj);
        }
        if (!groups.isEmpty())
            a.Put("Groups", groups);
    } else if (a.Has("Groups")) {
        const QJsonValue v = a.Take("Groups");
        if (!v.isArray())
            a.WrongType("Groups", "an array");
        groups = v.toArray();
        for (int i = 0; i < groups.size(); ++i)
            r.AddGroup();
        for (int i = 0; i < groups.size(); ++i) {
            TArchive g(false, a.Join(QStringLiteral("Groups[%1]").arg(i)), a.Ctx);
            g.Sender = a.Sender;
            if (!groups[i].isObject())
                g.Fail(QStringLiteral("a group must be an object"));
            g.Obj = groups[i].toObject();
            g.Start();
            Group(g, r.Groups(i));
            g.Finish();
        }
    }

    a.Child("Bands", [&r](TArchive& b) {
        b.Child("Title", [&r](TArchive& c) { Band(c, r.Title()); });
        b.Child("Header", [&r](TArchive& c) { Band(c, r.Header()); });
        b.Child("ColumnHeader", [&r](TArchive& c) { Band(c, r.ColumnHeader()); });
        b.Child("Detail", [&r](TArchive& c) { Band(c, r.Detail()); });
        b.Child("Summary", [&r](TArchive& c) { Band(c, r.Summary()); });
        b.Child("Footer", [&r](TArchive& c) { Band(c, r.Footer()); });
    });
}

bool IsEmptyLayout(TppReport& r)
{
    if (r.GroupCount() > 0)
        return false;
    for (TppBand* b : {&r.Title(), &r.Header(), &r.ColumnHeader(), &r.Detail(), &r.Summary(), &r.Footer()})
        if (b->ComponentCount() > 0)
            return false;
    return true;
}

} // namespace

QByteArray ppSaveLayout(TppReport& report)
{
    TContext ctx{&report, nullptr};
    TArchive a(true, QString(), ctx);
    const TppReport def;
    Report(a, report, def, false);
    a.Finish();
    return QJsonDocument(a.Obj).toJson(QJsonDocument::Indented);
}

void ppLoadLayout(TppReport& report, const QByteArray& data, const std::vector<TppDBPipeline*>& pipelines)
{
    if (!IsEmptyLayout(report))
        throw ELayoutDataError(QStringLiteral("Layout data can only be loaded into an empty report"));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError)
        throw ELayoutDataError(QStringLiteral("Layout data is not valid JSON (at offset %1: %2)")
                                   .arg(error.offset)
                                   .arg(error.errorString()));
    if (!doc.isObject())
        throw ELayoutDataError(QStringLiteral("Layout data must be a JSON object"));
    TContext ctx{&report, &pipelines};
    TArchive a(false, QString(), ctx);
    a.Obj = doc.object();
    a.Start();
    const TppReport def;
    Report(a, report, def, false);
    a.Finish();
}
