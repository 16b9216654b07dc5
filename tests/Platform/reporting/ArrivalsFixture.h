#pragma once
// An arrivals list as hotel staff print it: arrivals grouped by date, Danish names and
// addresses (æøå ÆØÅ, commas), amounts over a thousand, two narrow number columns side by
// side (pax, nights) and notes that wrap over several lines (some with the delimiter,
// quotes or a line break of their own). Every text of a detail row is saved for the text
// export, in the order of the columns.
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/DateTime.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace arrivals {

inline QString S(const char* s) { return QString::fromUtf8(s); }

struct TArrival {
    TDateTime Date;
    QString Name, Address;
    int Pax = 0, Nights = 0;
    double Amount = 0;
    QString Note;
};

// count arrivals from 1 March 2025, in date order and by name within a date.
inline std::vector<TArrival> Arrivals(int count)
{
    static const char* firstNames[] = {"Søren", "Åse", "Øjvind", "Mette", "Jens", "Birgitte", "Ærenfred", "Kirsten"};
    static const char* lastNames[] = {"Ærenlund", "Østergård", "Ågesen", "Bækgaard", "Sørensen", "Damgård",
                                      "Nørgaard", "Kjær",     "Mølgaard", "Aagaard"};
    static const char* streets[] = {"Nørregade", "Åboulevarden", "Østerbrogade", "Frederiksberg Allé", "Strandvejen"};
    static const char* towns[] = {"1165 København K", "8000 Aarhus C", "5000 Odense C", "9000 Aalborg", "2900 Hellerup"};
    static const char* notes[] = {"Late arrival, around 23:00.",
                                  "Wants a \"quiet\" room facing the courtyard.",
                                  "Allergic to feathers; extra pillows without down, please.",
                                  "Invoice to Ærø Shipping A/S, att. Økonomi.",
                                  "Celebrates a birthday: flowers and a card in the room on arrival.",
                                  "Arrives by train from Aarhus, needs a taxi from the station.",
                                  "Pays with company card, room and breakfast only."};
    unsigned seed = 2025;
    auto next = [&seed](unsigned mod) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % mod;
    };
    std::vector<TArrival> out;
    TDateTime day = EncodeDate(2025, 3, 1);
    int leftToday = 0;
    for (int i = 0; i < count; ++i) {
        if (leftToday == 0) {
            if (i > 0)
                day = TDateTime(day.Value() + 1);
            leftToday = int(next(30)) + 1;
        }
        --leftToday;
        TArrival a;
        a.Date = day;
        a.Name = S(firstNames[next(8)]) + QLatin1Char(' ') + S(lastNames[next(10)]) + QStringLiteral(" %1").arg(i + 1);
        a.Address = S(streets[next(5)]) + QStringLiteral(" %1, ").arg(next(120) + 1) + S(towns[next(5)]);
        a.Pax = int(next(4)) + 1;
        a.Nights = int(next(14)) + 1;
        a.Amount = double(next(2450000) + 50000) / 100;
        const int sentences = int(next(4));
        QStringList note;
        for (int s = 0; s < sentences; ++s)
            note << S(notes[next(7)]);
        a.Note = note.join(next(5) == 0 ? QStringLiteral("\r\n") : QStringLiteral(" "));
        out.push_back(a);
    }
    std::stable_sort(out.begin(), out.end(), [](const TArrival& a, const TArrival& b) {
        return a.Date.Value() != b.Date.Value() ? a.Date.Value() < b.Date.Value() : a.Name < b.Name;
    });
    return out;
}

constexpr int kSavedFields = 7;
inline const char* kDateFormat = "dd-mm-yyyy";
inline const char* kAmountFormat = "#,##0.00";

struct TArrivalsList {
    std::vector<TArrival> Rows;
    TClientDataSet Data;
    TppDBPipeline Pipeline{&Data, S("plArrivals")};
    TppReport Report;

    explicit TArrivalsList(int count = 300) : Rows(Arrivals(count))
    {
        Data.FieldDefs().Add(S("ArrivalDate"), TFieldType::ftDate);
        Data.FieldDefs().Add(S("Name"), TFieldType::ftString, 60);
        Data.FieldDefs().Add(S("Address"), TFieldType::ftString, 80);
        Data.FieldDefs().Add(S("Pax"), TFieldType::ftInteger);
        Data.FieldDefs().Add(S("Nights"), TFieldType::ftInteger);
        Data.FieldDefs().Add(S("Amount"), TFieldType::ftFloat);
        Data.FieldDefs().Add(S("Note"), TFieldType::ftMemo);
        Data.CreateDataSet();
        for (const TArrival& a : Rows)
            Data.AppendRecord({a.Date, a.Name, a.Address, a.Pax, a.Nights, a.Amount, a.Note});
        Data.MergeChangeLog();
        Data.First();

        TppReport& r = Report;
        r.SetName(S("ppReportArrivals"));
        r.SetDocumentName(S("Arrivals March 2025"));
        r.SetDataPipeline(&Pipeline);
        r.SetMargins(10, 10, 10, 10);
        r.Header().SetHeight(10);
        r.Header().AddLabel(S("Arrivals"), 0, 0, 100).Font().Size = 14;
        r.ColumnHeader().SetHeight(6);
        const struct {
            const char* Caption;
            double Left, Width;
            bool Right;
        } columns[] = {{"Arrival", 0, 20, false},  {"Guest", 22, 38, false},  {"Address", 62, 45, false},
                       {"Pax", 109, 8, true},      {"Nights", 118, 10, true}, {"Amount", 129, 22, true},
                       {"Note", 153, 37, false}};
        for (const auto& c : columns)
            r.ColumnHeader().AddLabel(S(c.Caption), c.Left, 0, c.Width,
                                      c.Right ? TppTextAlignment::taRightJustified : TppTextAlignment::taLeftJustified);

        TppGroup& date = r.AddGroup(S("ArrivalDate"));
        date.Header().SetHeight(7);
        TppDBText& day = date.Header().AddDBText(S("ArrivalDate"), 0, 1, 40);
        day.SetDisplayFormat(S("dddd dd-mm-yyyy"));
        day.Font().Bold = true;
        date.Footer().SetHeight(6);
        date.Footer().AddDBCalc(S("Name"), 22, 0, 38, TppCalcType::dcCount, TppTextAlignment::taLeftJustified);
        TppDBCalc& dayTotal = date.Footer().AddDBCalc(S("Amount"), 129, 0, 22);
        dayTotal.SetResetGroup(&date);
        dayTotal.SetDisplayFormat(S(kAmountFormat));

        r.Detail().SetHeight(5);
        int order = 0;
        auto saved = [&order](TppComponent& c) {
            c.SetSave(true);
            c.SetSaveOrder(++order);
        };
        TppDBText& arrival = r.Detail().AddDBText(S("ArrivalDate"), 0, 0, 20);
        arrival.SetDisplayFormat(S(kDateFormat));
        saved(arrival);
        saved(r.Detail().AddDBText(S("Name"), 22, 0, 38));
        saved(r.Detail().AddDBText(S("Address"), 62, 0, 45));
        saved(r.Detail().AddDBText(S("Pax"), 109, 0, 8, TppTextAlignment::taRightJustified));
        saved(r.Detail().AddDBText(S("Nights"), 118, 0, 10, TppTextAlignment::taRightJustified));
        TppDBText& amount = r.Detail().AddDBText(S("Amount"), 129, 0, 22, TppTextAlignment::taRightJustified);
        amount.SetDisplayFormat(S(kAmountFormat));
        saved(amount);
        saved(r.Detail().AddDBMemo(S("Note"), 153, 0, 37));

        r.Summary().SetHeight(8);
        r.Summary().AddLabel(S("All arrivals"), 22, 2, 38);
        r.Summary().AddDBCalc(S("Amount"), 129, 2, 22).SetDisplayFormat(S(kAmountFormat));
        r.Footer().SetHeight(8);
        r.Footer().AddSystemVariable(TppSysVarType::vtPageNoDesc, 130, 2, 60, TppTextAlignment::taRightJustified);
    }
};

} // namespace arrivals
