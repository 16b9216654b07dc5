#pragma once
// Stored layouts: a report layout as data only (JSON: paper, bands, groups, components with
// their positions, fonts, formats, pipeline and field names). Events are never code in the
// data: the program registers named handlers (TppEventRegistry), a layout binds its events to
// those names, and the data keeps the names.
#include "Platform/reporting/Pipeline.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <type_traits>
#include <variant>
#include <vector>

class TppReport;
class TppBand;
class TppGroup;
class TppComponent;
enum class TppCrossTabCaption;
struct TppCrossTabCell;

class ELayoutDataError : public EReportError {
public:
    using EReportError::EReportError;
};

// The object whose event runs. Report is always set; Band for the events of a band and of
// the components on it (the band that holds the region, for components in a region); Group
// for the events of a group and of its header and footer bands; Component for component
// events.
struct TppEventSender {
    TppReport* Report = nullptr;
    TppBand* Band = nullptr;
    TppGroup* Group = nullptr;
    TppComponent* Component = nullptr;
};

// Handlers by name, for the whole program. A handler has the event's own signature with the
// sender in front:
//   void(const TppEventSender&)                  BeforePrint, AfterPrint, OnGroupBreak, report events
//   void(const TppEventSender&, QString& text)   OnGetText
//   void(const TppEventSender&, Variant& value)  OnCalc (variables)
//   Variant(const TppEventSender&)               OnGetValue (calculated fields)
//   QString(const TppEventSender&)               OnGetBreakValue (groups)
//   void(const TppEventSender&, QStringList&)    OnGetMemo
//   void(const TppEventSender&, TppCrossTabCaption, const Variant& value, TppCrossTabCell&, QString& text)
//                                                OnGetCaptionText (cross-tabs)
// Names are compared without case; registering a name again replaces its handler.
class TppEventRegistry {
public:
    using TNotify = std::function<void(const TppEventSender&)>;
    using TGetText = std::function<void(const TppEventSender&, QString&)>;
    using TCalc = std::function<void(const TppEventSender&, Variant&)>;
    using TGetValue = std::function<Variant(const TppEventSender&)>;
    using TBreakValue = std::function<QString(const TppEventSender&)>;
    using TGetMemo = std::function<void(const TppEventSender&, QStringList&)>;
    using TGetCaptionText = std::function<void(const TppEventSender&, TppCrossTabCaption, const Variant&, TppCrossTabCell&, QString&)>;
    using THandler = std::variant<TNotify, TGetText, TCalc, TGetValue, TBreakValue, TGetMemo, TGetCaptionText>;

    template <typename F>
    static void Register(const QString& name, F handler)
    {
        using S = const TppEventSender&;
        if constexpr (std::is_invocable_v<F, S, TppCrossTabCaption, const Variant&, TppCrossTabCell&, QString&>)
            Add(name, TGetCaptionText(std::move(handler)));
        else if constexpr (std::is_invocable_v<F, S, QString&>)
            Add(name, TGetText(std::move(handler)));
        else if constexpr (std::is_invocable_v<F, S, Variant&>)
            Add(name, TCalc(std::move(handler)));
        else if constexpr (std::is_invocable_v<F, S, QStringList&>)
            Add(name, TGetMemo(std::move(handler)));
        else if constexpr (std::is_invocable_v<F, S>) {
            using R = std::invoke_result_t<F, S>;
            if constexpr (std::is_void_v<R>)
                Add(name, TNotify(std::move(handler)));
            else if constexpr (std::is_same_v<std::decay_t<R>, QString>)
                Add(name, TBreakValue(std::move(handler)));
            else
                Add(name, TGetValue(std::move(handler)));
        } else {
            static_assert(std::is_invocable_v<F, S>, "not an event handler signature");
        }
    }
    static void Unregister(const QString& name);
    static bool IsRegistered(const QString& name);

    // Binds an event to the named handler for this sender; the event keeps the name, so a
    // layout bound in code saves it. Raises ELayoutDataError when the name is unknown or its
    // handler has another signature.
    template <typename Sig>
    static void Bind(std::function<Sig>& event, const QString& name, const TppEventSender& sender);
    // The handler name an event is bound to: empty when the event is not set; raises
    // ELayoutDataError when it is set in code without a name (it cannot be stored).
    template <typename Sig>
    static QString BoundName(const std::function<Sig>& event);

private:
    static void Add(const QString& name, THandler handler);
};

// The layout as JSON. Pipelines are stored by name (each must have one), groups by their
// position; a sub-report's child layout is stored inside it (master-detail links stay with
// the pipelines the program passes to ppLoadLayout). Raises ELayoutDataError when part of
// the layout cannot be stored: an event set in code, a component of a kind that has no data
// form, a variable whose initial value is not a number, text or Boolean.
QByteArray ppSaveLayout(TppReport& report);
// Builds the layout from JSON into an empty report (no groups, no components). Pipeline
// names are looked up in the given pipelines, handler names in the registry. Raises
// ELayoutDataError, naming the place in the data, for malformed JSON, an unknown property,
// component type or enumerator, a value of the wrong type, an unknown pipeline or handler;
// the report then holds part of the layout and is to be discarded.
void ppLoadLayout(TppReport& report, const QByteArray& data, const std::vector<TppDBPipeline*>& pipelines = {});
