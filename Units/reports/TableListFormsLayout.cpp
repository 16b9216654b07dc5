// The table lists' layout: A4 landscape; title, hotels, the type, status, seating and
// thousands lines and the column headings in the header; a line per table booking with its
// notes and arrangement-line text below and the extra lines; a group per day with the
// guest totals (in house: persons and prices) and one per block of arrival minutes; the
// VAT-factor line and the page count in the footer.
#include "Units/reports/TableListForms.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/gui/MiscSMX.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/reports/DepositumForm.h"
#include "Units/settings/HotelHeader.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QDate>
#include <QSpinBox>

namespace {

constexpr double PageMargin = 10;
constexpr double FontSize = 8;
constexpr double RowHeight = 4;
constexpr double ArrivalHeaderHeight = 35.454, InhouseHeaderHeight = 37.571;
constexpr double HeadingTop = 26.5;
constexpr double HotelWidth = 90;
constexpr double PriceWidth = 12.965, GuestTypeWidth = 28.575, ProductWidth = 17.992, InhouseProductWidth = 17.198,
                 RoomNameWidth = 30.427;

constexpr TppTextAlignment L = TppTextAlignment::taLeftJustified;
constexpr TppTextAlignment Rt = TppTextAlignment::taRightJustified;

// A column: two heading lines, the field, where it stands.
struct TColumn {
    const char* Heading1;
    const char* Heading2;
    const char* Field;
    double Left;
    double Width;
    TppTextAlignment Alignment;
};

// Left to right; the product and price columns take the widest of their forms.
constexpr double ProductLeft = 167, PriceLeft = ProductLeft + RoomNameWidth + 1;
constexpr TColumn Columns[] = {
    {"Table", "No.", "ConferenceRoomNumber", 0, 10, Rt},
    {"Type", "", "ConferenceRoomType", 11, 14, L},
    {"Deposit", "Diff.", "DepositDiff", 26, 18, Rt},
    {"S", "T", "TableStatus", 45, 4, L},
    {"Company", "", "NameToPrint", 50, 45, L},
    {"Arrival", "Date", "ShownArrivalDate", 96, 10, L},
    {"", "Time", "ArrivalTime", 107, 10, L},
    {"Departure", "Date", "ShownDepartureDate", 118, 10, L},
    {"", "Time", "DepartureTime", 129, 10, L},
    {"Adult", "", "Adults", 140, 9, Rt},
    {"Ch1", "", "Children1", 150, 7, Rt},
    {"Ch2", "", "Children2", 158, 7, Rt},
    {"Product", "", "Product", ProductLeft, ProductWidth, L},
    {"Price", "", "TotalPrice", PriceLeft, GuestTypeWidth, Rt},
    {"Table Name", "", "ConferenceRoomName", PriceLeft + GuestTypeWidth + 1, 30, L},
    {"Ref.", "", "ReferenceNumber", PriceLeft + GuestTypeWidth + 32, 16, Rt},
};
constexpr int DepositColumn = 2, AdultsColumn = 9, Children1Column = 10, Children2Column = 11, PriceColumn = 13;

// "yyyymmdd" as day and month.
QString DayAndMonth(const QString& AText)
{
    const QDate day = QDate::fromString(AText.trimmed().left(8), QStringLiteral("yyyyMMdd"));
    if (!day.isValid())
        return AText;
    const QChar sep = FormatSettings().DateSeparator;
    return day.toString(QStringLiteral("dd")) + sep + day.toString(QStringLiteral("MM"));
}

}   // namespace

void TTableListForm::BuildLayout()
{
    if (FReport)
        return;
    FLayout = std::make_unique<TLayout>();
    FReport = std::make_unique<TppReport>();
    TppReport& r = *FReport;
    TLayout& l = *FLayout;
    ListLayoutParts::SetUpListReport(r, FInhouse ? QStringLiteral("ReportInHouseTables") : QStringLiteral("ReportArrivalTables"),
                                     FPipeline.get(), PageMargin, FontSize);
    r.SetOrientation(TppOrientation::poLandscape);
    const double width = r.PrintableWidth();
    const QString priceFormat = TMiscSMX::PriceDisplayFormat();
    const double headerHeight = FInhouse ? InhouseHeaderHeight : ArrivalHeaderHeight;

    TppBand& header = r.Header();
    header.SetHeight(headerHeight);
    ListLayoutParts::AddListHeader(header, width, {width - HotelWidth, HotelWidth}, [this] { return TitleText(); },
                                   [this] { return GetHotelNameString(rcblHotel); });
    ListLayoutParts::AddTextLines(header, 8, width - HotelWidth, 4.2, {
        {"lblTypes", [this] { return GetTypeText(); }},
        {"lblStatus", [this] { return GetStatusText(); }},
        {"lblSeating", [this] { return SeatingText(); }},
        {"lblThousands",
         [] { return THotelSetupTX::SettingBool(TSetting::hsShowPricesInThousands) ? tr("Amount in 1.000") : QString(); }},
    });
    for (const TColumn& c : Columns) {
        // "Arrival" and "Departure" stand over their date and time.
        const QString field = QString::fromLatin1(c.Field);
        const bool pair = field == QLatin1String("ShownArrivalDate") || field == QLatin1String("ShownDepartureDate");
        TppLabel& h1 = header.AddLabel(tr(c.Heading1), c.Left, HeadingTop, pair ? 2 * c.Width + 1 : c.Width, c.Alignment);
        TppLabel& h2 = header.AddLabel(tr(c.Heading2), c.Left, HeadingTop + RowHeight, c.Width, c.Alignment);
        h1.Font().Bold = h2.Font().Bold = true;
        if (field == QLatin1String("TotalPrice"))
            l.PriceHeading = &h1;
        else if (field == QLatin1String("Product"))
            l.ProductHeading = &h1;
        else if (field == QLatin1String("DepositDiff")) {
            l.DepositHeading1 = &h1;
            l.DepositHeading2 = &h2;
        }
    }
    header.AddHLine(0, headerHeight - 0.5, width);
    header.BeforePrint = [this, headerHeight] {
        const bool hide = !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) && IsExcelFormat()
                          && FReport->PageNo() > 1;
        FReport->Header().SetHeight(hide ? 0 : headerHeight);
        FReport->Header().SetVisible(!hide);
    };

    // Group 1: the day, with the guest totals; group 2: the block of arrival minutes.
    TppGroup& day = r.AddGroup();
    l.DayGroup = &day;
    day.SetBreakName(FInhouse ? QStringLiteral("DateStamp") : QStringLiteral("ShownArrivalDate"));
    TppBand& df = day.Footer();
    df.SetHeight(RowHeight + 2);
    df.AddHLine(Columns[AdultsColumn].Left, 0.5, Columns[Children2Column].Left + Columns[Children2Column].Width - Columns[AdultsColumn].Left);
    const auto total = [&](const char* AField, int AColumn, const char* AName) -> TppDBCalc& {
        const TColumn& c = Columns[AColumn];
        TppDBCalc& sum = df.AddDBCalc(QString::fromLatin1(AField), c.Left, 1, c.Width, TppCalcType::dcSum, Rt);
        sum.SetName(QString::fromLatin1(AName));
        sum.SetResetGroup(&day);
        sum.Font().Bold = true;
        return sum;
    };
    if (FInhouse) {
        total("Pax", AdultsColumn, "ppDBCalcPax");
        l.PriceTotal = &total("TotalPrice", PriceColumn, "ppDBCalcPrice");
        l.PriceTotal->SetDisplayFormat(priceFormat);
    } else {
        total("Adults", AdultsColumn, "ppDBCalcAdults");
        total("Children1", Children1Column, "ppDBCalcChildren1");
        total("Children2", Children2Column, "ppDBCalcChildren2");
    }
    TppGroup& block = r.AddGroup();
    l.IntervalGroup = &block;
    block.SetBreakName(QStringLiteral("GroupInterval"));
    TppBand& bf = block.Footer();
    bf.SetHeight(1.5);
    bf.AddHLine(0, 0.5, width);

    TppBand& detail = r.Detail();
    detail.SetHeight(RowHeight);
    detail.SetPrintHeight(TppPrintHeight::phDynamic);
    for (const TColumn& c : Columns) {
        const QString field = QString::fromLatin1(c.Field);
        TppDBText& t = detail.AddDBText(field, c.Left, 0, c.Width, c.Alignment);
        t.SetName(QStringLiteral("ppdbt") + field);
        if (field == QLatin1String("TableStatus")) {
            t.OnGetText = [this](QString& AText) {
                const QString status = Field("TableStatus");
                AText = status.isEmpty() ? QString() : TodoReportTexts::StatusLetter(status.toInt());
            };
        } else if (field == QLatin1String("ShownArrivalDate")) {
            // A row without a status (an empty table) has no arrival either.
            t.OnGetText = [this](QString& AText) {
                AText = !FInhouse && Field("TableStatus").isEmpty() ? QString() : DayAndMonth(AText);
            };
        } else if (field == QLatin1String("ShownDepartureDate")) {
            t.OnGetText = [](QString& AText) { AText = DayAndMonth(AText); };
        } else if (field == QLatin1String("TotalPrice")) {
            l.Price = &t;
        } else if (field == QLatin1String("Product")) {
            l.Product = &t;
        } else if (field == QLatin1String("DepositDiff")) {
            l.Deposit = &t;
        }
    }
    // The in-house table's guest-room column, shown with "Room number".
    if (FInhouse) {
        const TColumn& c = Columns[DepositColumn];
        l.RoomHeading1 = &header.AddLabel(tr("Room"), c.Left, HeadingTop, c.Width, L);
        l.RoomHeading2 = &header.AddLabel(tr("Number"), c.Left, HeadingTop + RowHeight, c.Width, L);
        l.RoomHeading1->Font().Bold = l.RoomHeading2->Font().Bold = true;
        l.RoomNumber = &detail.AddDBText(QStringLiteral("RoomNumber"), c.Left, 0, c.Width, L);
        l.RoomNumber->SetName(QStringLiteral("ppdbtRoomNumber"));
    }
    const char* const notes[] = {"ReceptionNote", "ArrangementNote", "SalesNote", "ArrangementLineText"};
    double noteTop = RowHeight;
    for (int i = 0; i < 4; ++i) {
        l.Notes[i] = &detail.AddDBMemo(QString::fromLatin1(notes[i]), Columns[4].Left, noteTop, width - Columns[4].Left, RowHeight);
        l.Notes[i]->SetName(QStringLiteral("ppDBMemo") + QString::fromLatin1(notes[i]));
        l.Notes[i]->SetStretch(true);
        noteTop += RowHeight;
    }
    l.RowLine = &detail.AddHLine(0, noteTop, width, 0.25);
    detail.BeforePrint = [this] {
        const QCheckBox* toggles[] = {cbReceptionNote, cbArrangementNotes, cbSalesNotes, cbShowArrLinesText};
        const char* const fields[] = {"ReceptionNote", "ArrangementNote", "SalesNote", "ArrangementLineText"};
        for (int i = 0; i < 4; ++i)
            FLayout->Notes[i]->SetVisible(toggles[i]->isChecked() && !Field(fields[i]).trimmed().isEmpty());
    };

    TppBand& footer = r.Footer();
    footer.SetHeight(2 * RowHeight + 1);
    TppLabel& vat = footer.AddLabel(QString(), 0, 0.5, width - 70);
    vat.SetName(QStringLiteral("lblVATFactor"));
    vat.OnGetText = [this](QString& AText) { AText = GetReportVATFactorString(cbCalcWithVATFactor->isChecked(), VATFactor()); };
    ListLayoutParts::AddPageCount(footer, width, 0.5);
}

bool TTableListForm::IntervalFooterShown() const
{
    return spedGroupIntervalMinutes->isEnabled() && spedGroupIntervalMinutes->value() > 0;
}

void TTableListForm::ApplyRunChoices()
{
    TLayout& l = *FLayout;
    TppReport& r = *FReport;
    const QString priceFormat = TMiscSMX::PriceDisplayFormat();
    r.Footer().SetVisible(!IsExcelFormat() || THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport));
    const bool prices = cbPrices->isChecked();
    if (FInhouse) {
        const bool roomName = cbShowRoomName->isChecked();
        l.PriceHeading->SetCaption(tr("Price"));
        l.Price->SetDataField(QStringLiteral("TotalPrice"));
        l.Price->SetDisplayFormat(priceFormat);
        l.PriceHeading->SetVisible(prices && !roomName);
        l.Price->SetVisible(prices && !roomName);
        l.PriceTotal->SetVisible(prices);
        l.ProductHeading->SetCaption(roomName ? tr("Room name") : tr("Product"));
        l.Product->SetDataField(roomName ? QStringLiteral("RoomName") : QStringLiteral("Product"));
        l.Product->SetWidth(roomName ? RoomNameWidth : InhouseProductWidth);
        l.ProductHeading->SetWidth(roomName ? RoomNameWidth : InhouseProductWidth);
        l.Product->SetVisible(roomName || prices);
        l.ProductHeading->SetVisible(roomName || prices);
        const bool roomNumber = cbShowRoomNumber->isChecked();
        l.RoomHeading1->SetVisible(roomNumber);
        l.RoomHeading2->SetVisible(roomNumber);
        l.RoomNumber->SetVisible(roomNumber);
        for (TppComponent* c : {static_cast<TppComponent*>(l.DepositHeading1), static_cast<TppComponent*>(l.DepositHeading2),
                                static_cast<TppComponent*>(l.Deposit)})
            c->SetVisible(false);
    } else {
        // With prices the price in its format; without, the guest type in the wider column.
        l.PriceHeading->SetCaption(prices ? tr("Price") : THeader::GetGuestTypeHeader(true));
        l.Price->SetDataField(prices ? QStringLiteral("TotalPrice") : QStringLiteral("GuestTypeName"));
        l.Price->SetDisplayFormat(prices ? priceFormat : QString());
        const double w = prices ? PriceWidth : GuestTypeWidth;
        l.Price->SetWidth(w);
        l.PriceHeading->SetWidth(w);
        l.Price->SetAlignment(prices ? Rt : L);
        l.PriceHeading->SetAlignment(prices ? Rt : L);
        l.ProductHeading->SetCaption(tr("Product"));
        l.Product->SetWidth(ProductWidth);
        const bool deposit = cbShowDepDiff->isChecked();
        const bool roomNumber = cbShowRoomNumber->isChecked();
        // "Room number" takes the deposit column's place, always shown.
        l.DepositHeading1->SetCaption(roomNumber ? tr("Room") : tr("Deposit"));
        l.DepositHeading2->SetCaption(roomNumber ? tr("Number") : tr("Diff."));
        l.Deposit->SetDataField(roomNumber ? QStringLiteral("RoomNumber") : QStringLiteral("DepositDiff"));
        l.Deposit->SetDisplayFormat(roomNumber ? QString() : priceFormat);
        const bool shown = roomNumber || deposit;
        l.DepositHeading1->SetVisible(shown);
        l.DepositHeading2->SetVisible(shown);
        l.Deposit->SetVisible(shown);
    }
    l.DayGroup->SetNewPage(sbPagePerDay->isChecked());
    const bool interval = IntervalFooterShown();
    l.IntervalGroup->Footer().SetVisible(interval);
    l.RowLine->SetVisible(!FInhouse && THotelSetupTX::SettingBool(TSetting::hsShowExtraLineOnReports) && !interval);

    // The extra empty lines under each row.
    TppBand& detail = r.Detail();
    for (TppLabel* line : l.ExtraLines)
        detail.RemoveComponent(line);
    l.ExtraLines.clear();
    if (!FInhouse) {
        const double top = 5 * RowHeight + 0.5;
        for (int i = 0; i < SpinEditExtraLines->value(); ++i)
            l.ExtraLines << &detail.AddLabel(QStringLiteral(" "), 0, top + i * RowHeight, 10);
    }
}
