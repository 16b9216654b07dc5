// The credit-limit list: A4 portrait; the status, type and amount criteria, the title, the
// hotels and the system information above the column captions; one line per guest with
// the three note regions and the blank lines under it; a group per day with the sums of
// rooms, persons and the three amounts; the page count in the footer.
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/reports/economy/CreditLimitReport_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Units/gui/MiscSMX.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QRadioButton>

#include <vector>

using RoomListReportParts::Find;
using RoomListReportParts::TColumn;

namespace {

constexpr double FontSize = 7;
constexpr double RowHeight = 3.5;
constexpr double HeaderHeight = 29.104;
constexpr double CaptionTop = 21;
constexpr double NoteLeft = 34, NoteWidth = 110, NoteMark = 2;
using A = TppTextAlignment;

const TColumn Columns[] = {
    {"RoomNumber", "Room", "No", "RoomNumber", 0, 10},
    {"ReferenceNumber", "Reference", "", "ReferenceNumber", 10, 13.5, A::taRightJustified},
    {"BookingStatus", "S", "T", "BookingStatus", 24, 3},
    {"NameToPrint", "Name", "", "NameToPrint", 27.5, 31.5},
    {"Company", "Company", "", "Company", 60, 27},
    {"CountryCode", "Country", "", "CountryCode", 87.5, 10},
    {"NumberOfRooms", "Pcs", "", "NumberOfRooms", 97.5, 5, A::taRightJustified},
    {"Pax", "Pax", "", "Pax", 103, 5, A::taRightJustified},
    {"Product", "Product", "", "Product", 109, 19},
    {"PaymentText", "Payment", "", "PaymentText", 128.5, 16},
    {"FolioSaldo", "Balance on folios", "", "FolioSaldo", 145, 17, A::taRightJustified},
    {"CreditMax", "Allowed", "Credit", "CreditMax", 163, 13, A::taRightJustified},
    {"CreditDifference", "Remaining", "Credit", "CreditDifference", 176.5, 13.5, A::taRightJustified},
};
// The texts that may be longer than their column wrap there and make the row taller.
const char* const Wrapped[] = {"RoomNumber", "NameToPrint", "Company", "Product", "PaymentText"};
// The columns left blank when zero, and the money columns.
const char* const BlankWhenZero[] = {"RoomNumber", "ReferenceNumber", "NumberOfRooms", "Pax", "Product", "PaymentText",
                                     "CreditMax", "CreditDifference"};
const char* const MoneyColumns[] = {"FolioSaldo", "CreditMax", "CreditDifference"};
const char* const SumColumns[] = {"NumberOfRooms", "Pax", "FolioSaldo", "CreditMax", "CreditDifference"};

const TColumn& ColumnOf(const char* AName)
{
    for (const TColumn& c : Columns)
        if (qstrcmp(c.Name, AName) == 0)
            return c;
    return Columns[0];
}

}   // namespace

void TCreditLimitReport::BuildLayout()
{
    FPipeline = std::make_unique<TppDBPipeline>(FClientData.get(), QStringLiteral("pplReservations"));
    FReport = NewListLayout(QStringLiteral("ppReportCreditLimit"), FPipeline.get(), FontSize, [this] { return TitleText(); });
    TppReport& r = *FReport;
    const double width = r.PrintableWidth();
    // Read on every row of both passes: found by name once while the rows' fields stay.
    const auto field = [fields = FReportFields.get()](const char* AName) { return fields->Get(AName); };

    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    ListLayoutParts::AddTextLines(header, 9, 120, RowHeight,
                                  {{"ppCriteria1", [this] { return GetStatusText(); }},
                                   {"ppCriteria2", [this] { return GetTypeText(); }},
                                   {"lblAmount", [this] { return AmountLabelText(); }}});
    TppBand& d = r.Detail();
    d.SetHeight(RowHeight);
    for (const TColumn& c : Columns) {
        for (const auto& [text, row] : {std::pair{c.Header1, 0}, std::pair{c.Header2, 1}}) {
            if (!*text)
                continue;
            TppLabel& h = header.AddLabel(tr(text), c.Left, CaptionTop + row * RowHeight, c.Width, c.Alignment);
            h.SetName(QStringLiteral("lbl") + QString::fromLatin1(c.Name) + (row ? QStringLiteral("2") : QString()));
            h.Font().Bold = true;
            // A caption of one line wraps onto the second.
            h.SetWordWrap(!*c.Header2);
        }
        d.AddDBText(QString::fromLatin1(c.Field), c.Left, 0, c.Width, c.Alignment).SetName(QString::fromLatin1(c.Name));
    }
    header.AddHLine(0, HeaderHeight - 0.5, width).SetName(QStringLiteral("lnHeader"));
    d.AddDBText(QStringLiteral("DateStamp"), 0, 0, 1).SetVisible(false);

    const QString price = TMiscSMX::PriceDisplayFormat();
    for (const char* name : MoneyColumns)
        Find<TppDBText>(d, QString::fromLatin1(name)).SetDisplayFormat(price);
    for (const char* name : BlankWhenZero)
        Find<TppDBText>(d, QString::fromLatin1(name)).OnGetText = [](QString& t) {
            if (IsZeroAmountText(t))
                t.clear();
        };
    Find<TppDBText>(d, QStringLiteral("FolioSaldo")).OnGetText = [this](QString& t) { t = BalanceText(t); };
    for (const char* name : Wrapped)
        Find<TppDBText>(d, QString::fromLatin1(name)).SetWordWrap(true);

    // The notes under the name, each marked by a circle.
    const std::pair<const QCheckBox*, const char*> notes[] = {
        {cbReceptionNote, "ReceptionNote"}, {cbArrangementNotes, "ArrangementNote"}, {cbSalesNotes, "SalesNote"}};
    std::vector<std::pair<TppRegion*, std::pair<const QCheckBox*, const char*>>> regions;
    double top = RowHeight;
    for (const auto& note : notes) {
        TppRegion& region = d.AddRegion(NoteLeft - NoteMark - 1, top, NoteWidth, RowHeight);
        region.SetName(QStringLiteral("rg") + QString::fromLatin1(note.second));
        region.SetStretch(true);
        region.AddShape(0, 0.75, NoteMark, NoteMark, TppShapeType::stEllipse);
        TppDBMemo& memo = region.AddDBMemo(QString::fromLatin1(note.second), NoteMark + 1, 0, NoteWidth - NoteMark - 1, RowHeight);
        memo.SetName(QStringLiteral("mm") + QString::fromLatin1(note.second));
        memo.SetStretch(true);
        regions.push_back({&region, note});
        top += RowHeight;
    }
    FSeparator = &d.AddHLine(0, top, width, 0.25);
    FSeparator->SetName(QStringLiteral("ppLine"));
    FExtraLines = &d.AddMemo({}, NoteLeft, top + 0.5, 100, 0);
    FExtraLines->SetName(QStringLiteral("ppMemo1"));
    // The row holds its note regions: those hidden give their height back.
    d.SetHeight(top + 0.5);
    d.BeforePrint = [this, regions, field] {
        const bool groupHead = rbtn_Sort_GrpAlpha->isChecked() && field("GuestNumber")->AsInteger() == 0;
        for (const auto& [region, note] : regions)
            region->SetVisible(!groupHead && note.first->isChecked() && !field(note.second)->AsString().trimmed().isEmpty());
    };

    TppGroup& day = r.AddGroup(QStringLiteral("DateStamp"));
    day.Header().SetHeight(0);
    TppBand& sums = day.Footer();
    sums.SetHeight(RowHeight + 1.5);
    sums.AddHLine(ColumnOf("NumberOfRooms").Left, 0.3, width - ColumnOf("NumberOfRooms").Left, 0.25);
    for (const char* name : SumColumns) {
        const TColumn& c = ColumnOf(name);
        TppDBCalc& sum = sums.AddDBCalc(QString::fromLatin1(c.Field), c.Left, 0.8, c.Width);
        sum.SetName(QStringLiteral("sum") + QString::fromLatin1(c.Name));
        sum.SetResetGroup(&day);
    }
    for (const char* name : MoneyColumns)
        Find<TppDBCalc>(sums, QStringLiteral("sum") + QString::fromLatin1(name)).SetDisplayFormat(price);
    FDayGroup = &day;

    AddPageFooter(r, RowHeight, true);

    // With page per day the pages of each day count from 1 and the title names the day: the
    // first page of a pass starts before the run has reached its first row. Told by the
    // pass's own page count, so that the report asks for no second pass of its own.
    r.OnStartPage = [this, &r, field] { FPageDay = r.AbsolutePageNo() == 1 ? FFirstDay : field("DateStamp")->AsString(); };
    header.BeforePrint = [this, &r, &header] {
        const bool hide = IsExcelFormat() && !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) && r.PageNo() > 1;
        header.SetHeight(hide ? 0 : HeaderHeight);
        header.SetVisible(!hide);
    };
}
