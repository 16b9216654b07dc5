#include "Units/reportframework/RBRoutines.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/StringCL.h"

#include <array>

namespace {

constexpr int Saturday = 7;
constexpr int Sunday = 1;
const QString StatusAlias = QStringLiteral("PladsStatus");
const QString ListSeparator = QStringLiteral(", ");

// The dataset behind a parameter's pipeline, or null.
TDataSet* DataSetOf(const TppFunctionArgs& AParams, std::size_t AIndex)
{
    if (AParams.size() <= AIndex || !AParams[AIndex].Pipeline)
        return nullptr;
    return AParams[AIndex].Pipeline->DataSet();
}

// Walks every row of the dataset from its first with the dataset's own cursor; false when
// there is none (or no dataset).
template <typename F>
bool EachRow(TDataSet* ADataSet, F AOnRow)
{
    if (!ADataSet || !ADataSet->Active() || ADataSet->IsEmpty())
        return false;
    for (ADataSet->First(); !ADataSet->Eof(); ADataSet->Next())
        AOnRow(*ADataSet);
    return true;
}

void SetResult(TppFunctionArgs& AParams, const Variant& AValue)
{
    if (AParams.empty())
        AParams.resize(1);
    AParams.back().Value = AValue;
}

QString Text(const TppFunctionArgs& AParams, std::size_t AIndex)
{
    return AParams.size() > AIndex ? AParams[AIndex].Value.AsString() : QString();
}

class TCommaStr : public TaSystemFunction {
public:
    QString GetSignature() const override
    {
        return QStringLiteral("Function CommaStr(Pipeline : TppDBPipeline; const S : string) : String;");
    }
    void ExecuteFunction(TppFunctionArgs& AParams) override
    {
        QStringList values;
        try {
            const QString field = Text(AParams, 1);
            EachRow(DataSetOf(AParams, 0), [&](TDataSet& d) { values << d.FieldByName(field)->AsString(); });
        } catch (const std::exception&) {
            values.clear();
        }
        SetResult(AParams, Variant(values.join(ListSeparator)));
    }
};

class TForfaldsdato : public TaSystemFunction {
public:
    QString GetSignature() const override
    {
        return QStringLiteral("Function Forfaldsdato(aDate : TDateTime; Days : integer) : TDateTime;");
    }
    void ExecuteFunction(TppFunctionArgs& AParams) override
    {
        SetResult(AParams, Variant(RBRoutines::DueDate(TDateTime(AParams.at(0).Value.AsDouble()),
                                                       AParams.at(1).Value.AsInteger())));
    }
};

class TForfaldsdatoStr : public TaSystemFunction {
public:
    QString GetSignature() const override
    {
        return QStringLiteral("Function ForfaldsdatoStr(aDate : TDateTime; Days : integer) : String;");
    }
    void ExecuteFunction(TppFunctionArgs& AParams) override
    {
        SetResult(AParams, Variant(DateToStr(RBRoutines::DueDate(TDateTime(AParams.at(0).Value.AsDouble()),
                                                                 AParams.at(1).Value.AsInteger()))));
    }
};

// The sum of a field over the rows (those whose field N equals V when AFilter).
double Sum(const TppFunctionArgs& AParams, bool AFilter)
{
    double sum = 0;
    try {
        const QString field = Text(AParams, 1);
        const QString filterField = AFilter ? Text(AParams, 2) : QString();
        const Variant wanted = AFilter && AParams.size() > 3 ? AParams[3].Value : Variant();
        EachRow(DataSetOf(AParams, 0), [&](TDataSet& d) {
            if (AFilter && !(d.FieldByName(filterField)->Value() == wanted))
                return;
            const Variant v = d.FieldByName(field)->Value();
            if (!v.IsNull())
                sum += v.AsDouble();
        });
    } catch (const std::exception&) {
        return 0;
    }
    return sum;
}

class TSummering : public TaSystemFunction {
public:
    QString GetSignature() const override
    {
        return QStringLiteral("Function Summering(Pipeline : TppDBPipeline; const S : string): Double;");
    }
    void ExecuteFunction(TppFunctionArgs& AParams) override { SetResult(AParams, Variant(Sum(AParams, false))); }
};

class TSummeringWithOption : public TaSystemFunction {
public:
    QString GetSignature() const override
    {
        return QStringLiteral(
            "Function SummeringWithOption(Pipeline : TppDBPipeline; const S, N : string; const V : Variant): Double;");
    }
    void ExecuteFunction(TppFunctionArgs& AParams) override { SetResult(AParams, Variant(Sum(AParams, true))); }
};

class TTotalAntal : public TaSystemFunction {
public:
    QString GetSignature() const override
    {
        return QStringLiteral("Function TotalAntal(Pipeline : TppDBPipeline; const S : string): Integer;");
    }
    void ExecuteFunction(TppFunctionArgs& AParams) override
    {
        int count = 0;
        try {
            EachRow(DataSetOf(AParams, 0), [&](TDataSet&) { ++count; });
        } catch (const std::exception&) {
            count = 0;
        }
        SetResult(AParams, Variant(count));
    }
};

class TTotalStatus : public TaSystemFunction {
public:
    QString GetSignature() const override
    {
        return QStringLiteral("Function TotalStatus(Pipeline : TppDBPipeline; const S : string): Integer;");
    }
    void ExecuteFunction(TppFunctionArgs& AParams) override
    {
        int count = 0;
        try {
            const QString status = Text(AParams, 1);
            EachRow(DataSetOf(AParams, 0), [&](TDataSet& d) { count += d.FieldByName(StatusAlias)->AsString() == status; });
        } catch (const std::exception&) {
            count = 0;
        }
        SetResult(AParams, Variant(count));
    }
};

class TModulus10 : public TaSystemFunction {
public:
    QString GetSignature() const override { return QStringLiteral("Function Modulus10(const S : string) : String;"); }
    void ExecuteFunction(TppFunctionArgs& AParams) override
    {
        SetResult(AParams, Variant(RBRoutines::Modulus10(Text(AParams, 0))));
    }
};

template <typename T>
TppSystemFunctionClass ClassOf()
{
    return [] { return std::make_unique<T>(); };
}

const std::array<std::pair<const char*, TppSystemFunctionClass>, 8>& Functions()
{
    static const std::array<std::pair<const char*, TppSystemFunctionClass>, 8> functions = {{
        {"CommaStr", ClassOf<TCommaStr>()},
        {"Forfaldsdato", ClassOf<TForfaldsdato>()},
        {"ForfaldsdatoStr", ClassOf<TForfaldsdatoStr>()},
        {"Summering", ClassOf<TSummering>()},
        {"SummeringWithOption", ClassOf<TSummeringWithOption>()},
        {"TotalAntal", ClassOf<TTotalAntal>()},
        {"TotalStatus", ClassOf<TTotalStatus>()},
        {"Modulus10", ClassOf<TModulus10>()},
    }};
    return functions;
}

}   // namespace

QString TaSystemFunction::Category() const
{
    return QObject::tr("Add new routines");
}

namespace RBRoutines {

QStringList FunctionNames()
{
    QStringList names;
    for (const auto& f : Functions())
        names << QString::fromLatin1(f.first);
    return names;
}

void Register()
{
    for (const auto& f : Functions())
        ppSystemFunctions::Register(QString::fromLatin1(f.first), f.second);
}

void Unregister()
{
    for (const auto& f : Functions())
        ppSystemFunctions::Unregister(QString::fromLatin1(f.first));
}

TDateTime DueDate(TDateTime ADate, int ADays)
{
    const TDateTime d = IncDay(ADate, ADays);
    switch (DayOfWeek(d)) {
    case Saturday: return IncDay(d, 2);
    case Sunday: return IncDay(d, 1);
    default: return d;
    }
}

QString Modulus10(const QString& S)
{
    if (S.isEmpty())
        return {};
    for (QChar c : S)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    QString result = S;
    return TString::Modulus10(result) ? result : QString();
}

}   // namespace RBRoutines
