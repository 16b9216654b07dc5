// The deposit statement's layout: A4 landscape; the criteria, hotel and title above the
// column headings, one line per follow-up and posting with its notes in regions below that
// move up when one above is empty, and the running totals in the page footer.
#include "Units/reports/DepositumForm.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/followups/FollowUpFX.h"
#include "Units/gui/MiscSMX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QDate>

namespace {

constexpr double PageMargin = 6.35;
constexpr double FontSize = 8;
constexpr double RowHeight = 4;
constexpr double HeaderHeight = 24.077;
constexpr double HeadingTop = HeaderHeight - RowHeight - 1;
constexpr double GuestLeft = 57.379;
constexpr double GuestWidth = 13;
constexpr double ArrivalLeft = 73.379;
constexpr double ArrivalWidth = 16;
const QString ReceivedFormat = QStringLiteral("#,0.00;-#,0.00");

constexpr TppTextAlignment L = TppTextAlignment::taLeftJustified;
constexpr TppTextAlignment Rt = TppTextAlignment::taRightJustified;

// The columns apart from the fourth (guest or arrival), placed by name below.
struct TColumn {
    const char* Heading;
    const char* Field;
    double Left;
    double Width;
    TppTextAlignment Alignment;
};

constexpr TColumn Columns[] = {
    {"Name", "LastName", 0, 27, L},           {"Ref.No.", "ReferenceNumber", 28, 13, Rt},
    {"Date", "Date", 42, 15.3, L},            {"Priority", "Priority", 91, 10, L},
    {"Phone", "Phone", 102, 28, L},           {"Wanted", "DepositAmount", 131, 24, Rt},
    {"Cur.", "CurrencyCode", 157, 10, L},     {"Received", "PriceOverWrite", 168, 24, Rt},
    {"Difference", "Diff", 193, 24, Rt},      {"Status", "Status", 219, 10, L},
    {"Made by", "UserIDCode", 230, 24, L},
};

}   // namespace

namespace TodoReportTexts {

void AddNoteRegions(TppBand& ABand, const QString& ARegionName, const TNoteToggles& AToggles,
                    const std::function<QString(const char*)>& AField)
{
    constexpr double NoteLeft = 4, NoteWidth = 270;
    constexpr int Notes = 4;
    const std::pair<const QCheckBox*, const char*> shown[Notes] = {{AToggles.Text, "Text"},
                                                                  {AToggles.Reservation, "ReceptionNote"},
                                                                  {AToggles.Arrangement, "ArrangementNote"},
                                                                  {AToggles.Sales, "SalesNote"}};
    std::array<TppRegion*, Notes> regions{};
    double top = RowHeight + 0.5;
    for (int i = 0; i < Notes; ++i) {
        TppRegion& region = ABand.AddRegion(NoteLeft, top, NoteWidth, RowHeight + 0.5);
        region.SetName(ARegionName + QString::number(i + 1));
        TppMemo& memo = region.AddMemo({}, 1, 0.25, NoteWidth - 2, RowHeight);
        memo.SetName(QStringLiteral("ppMemo") + QString::fromLatin1(shown[i].second));
        memo.OnGetMemo = [AField, name = shown[i].second](QStringList& ALines) { ALines = AField(name).split(QLatin1Char('\n')); };
        regions[size_t(i)] = &region;
        top += RowHeight + 0.5;
    }
    ABand.BeforePrint = [regions, shown, AField] {
        for (int i = 0; i < Notes; ++i)
            regions[size_t(i)]->SetVisible(shown[i].first->isChecked() && !AField(shown[i].second).isEmpty());
    };
}

}   // namespace TodoReportTexts

QString TDepositumForm::Field(const char* AName) const
{
    return TodoReportTexts::FieldText(*FFollowupFX->Client(), AName);
}

void TDepositumForm::BuildLayout()
{
    if (FReport)
        return;
    ppDBPipeline1 = std::make_unique<TppDBPipeline>(FFollowupFX->Client(), QStringLiteral("ppDBPipeline1"));
    FLayout = std::make_unique<TLayout>();
    FReport = std::make_unique<TppReport>();
    TppReport& r = *FReport;
    TLayout& l = *FLayout;
    r.SetName(QStringLiteral("ppReportTodoDeposit"));
    r.SetDataPipeline(ppDBPipeline1.get());
    r.SetOrientation(TppOrientation::poLandscape);
    r.SetMargins(PageMargin, PageMargin, PageMargin, PageMargin);
    TppFont font;
    font.Size = FontSize;
    r.SetDefaultFont(font);
    const double width = r.PrintableWidth();
    const QString priceFormat = TMiscSMX::PriceDisplayFormat();

    // Header: the state criteria at the left, hotels and system information at the right,
    // the title centred between two lines, the headings.
    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    TppLabel& criteria = header.AddLabel(QString(), 0, 0, 120);
    criteria.SetName(QStringLiteral("lblCriteria"));
    criteria.SetWordWrap(true);
    criteria.OnGetText = [this](QString& AText) { AText = StateCriteriaText(); };
    TppLabel& hotel = header.AddLabel(QString(), width - 100, 0, 100, Rt);
    hotel.SetName(QStringLiteral("lblHotelName"));
    hotel.OnGetText = [this](QString& AText) { AText = GetHotelNameString(rcblHotel); };
    TppLabel& sysInfo = header.AddLabel(QString(), width - 100, 4.5, 100, Rt);
    sysInfo.SetName(QStringLiteral("lblSysInfo"));
    sysInfo.OnGetText = [](QString& AText) { AText = GetSystemInfoText(); };
    header.AddHLine(0, 9, width);
    TppLabel& title = header.AddLabel(QString(), 0, 10, width, TppTextAlignment::taCentered);
    title.SetName(QStringLiteral("lblTitle"));
    title.Font().Size = 12;
    title.Font().Bold = true;
    title.SetHeight(6);
    title.OnGetText = [this](QString& AText) { AText = TitleText(); };
    header.AddHLine(0, 16.5, width);
    for (const TColumn& c : Columns) {
        TppLabel& h = header.AddLabel(tr(c.Heading), c.Left, HeadingTop, c.Width, c.Alignment);
        h.Font().Bold = true;
        if (qstrcmp(c.Field, "Priority") == 0)
            l.PriorityHeading = &h;
        else if (qstrcmp(c.Field, "Phone") == 0)
            l.PhoneHeading = &h;
    }
    l.GuestHeading = &header.AddLabel(tr("Guest no."), GuestLeft, HeadingTop, GuestWidth, Rt);
    l.GuestHeading->Font().Bold = true;
    header.AddHLine(0, HeaderHeight - 0.5, width);
    const bool always = THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport);
    header.BeforePrint = [this, always] {
        const bool hide = !always && IsExcelFormat() && FReport->PageNo() > 1;
        FReport->Header().SetHeight(hide ? 0 : HeaderHeight);
        FReport->Header().SetVisible(!hide);
    };

    // The line and the note regions under it.
    TppBand& detail = r.Detail();
    detail.SetHeight(RowHeight + 4 * (RowHeight + 0.5));
    detail.SetPrintHeight(TppPrintHeight::phDynamic);
    for (const TColumn& c : Columns) {
        const QString field = QString::fromLatin1(c.Field);
        TppDBText& t = detail.AddDBText(field, c.Left, 0, c.Width, c.Alignment);
        t.SetName(QStringLiteral("ppdbt") + field);
        if (field == QLatin1String("LastName")) {
            t.OnGetText = [this](QString& AText) {
                const QString first = Field("FirstName");
                AText = first.isEmpty() ? Field("LastName") : first + QLatin1Char(' ') + Field("LastName");
            };
        } else if (field == QLatin1String("ReferenceNumber")) {
            t.OnGetText = [this](QString& AText) {
                const int guest = Field("GuestNumber").toInt();
                AText = guest > 0 ? AText + QStringLiteral(" / ") + QString::number(guest) : AText;
            };
        } else if (field == QLatin1String("Date")) {
            // The due day; the time of day the follow-up carries has no column.
            t.OnGetText = [this](QString& AText) {
                const TField* date = FFollowupFX->Client()->FindField(QStringLiteral("Date"));
                if (date && !date->IsNull())
                    AText = DateToStr(date->AsDateTime());
            };
        } else if (field == QLatin1String("Priority")) {
            l.PriorityField = &t;
            t.OnGetText = [this](QString& AText) { AText = TodoReportTexts::PriorityText(Field("Priority").toInt()); };
        } else if (field == QLatin1String("Phone")) {
            l.PhoneField = &t;
        } else if (field == QLatin1String("DepositAmount")) {
            t.SetDisplayFormat(priceFormat);
        } else if (field == QLatin1String("CurrencyCode")) {
            t.OnGetText = [this](QString& AText) {
                if (Field("DepositAmount").toDouble() == 0)
                    AText.clear();
            };
        } else if (field == QLatin1String("PriceOverWrite")) {
            t.SetDisplayFormat(ReceivedFormat);
        } else if (field == QLatin1String("Diff")) {
            // Without a posting the difference is the amount wanted.
            t.OnGetText = [this, priceFormat](QString& AText) {
                const double wanted = Field("DepositAmount").toDouble();
                const QString received = Field("PriceOverWrite");
                AText = FormatFloat(priceFormat, received.isEmpty() ? wanted : wanted - received.toDouble());
            };
        } else if (field == QLatin1String("Status")) {
            t.OnGetText = [this](QString& AText) {
                const QString status = Field("Status");
                AText = status.isEmpty() ? QString() : TodoReportTexts::StatusLetter(status.toInt());
            };
        }
    }
    l.GuestField = &detail.AddDBText(QStringLiteral("GuestNumber"), GuestLeft, 0, GuestWidth, Rt);
    l.GuestField->SetName(QStringLiteral("ppdbtGuest"));
    TodoReportTexts::AddNoteRegions(detail, QStringLiteral("ppRegionNote"),
                                    {cbNotes, cbReservationNotes, cbArrangementNotes, cbSalesNotes},
                                    [this](const char* AName) { return Field(AName); });

    // Footer: the totals of every line printed so far, and the page.
    TppBand& footer = r.Footer();
    footer.SetHeight(2 * RowHeight + 2);
    footer.AddHLine(Columns[5].Left, 0.5, Columns[8].Left + Columns[8].Width - Columns[5].Left);
    footer.AddLabel(tr("Total"), Columns[4].Left, 1, 20).Font().Bold = true;
    const std::pair<int, const char*> sums[] = {{5, "ppDBCalcWanted"}, {7, "ppDBCalcReceived"}, {8, "ppDBCalcDifference"}};
    for (const auto& [column, name] : sums) {
        const TColumn& c = Columns[column];
        TppDBCalc& sum = footer.AddDBCalc(QString::fromLatin1(c.Field), c.Left - 6, 1, c.Width + 6, TppCalcType::dcSum, Rt);
        sum.SetName(QString::fromLatin1(name));
        sum.SetDisplayFormat(priceFormat);
        sum.Font().Bold = true;
        if (column == 7)
            sum.OnGetValue = [this] { return Variant(Field("PriceOverWrite").toDouble()); };
        else if (column == 8)
            sum.OnGetValue = [this] {
                const QString received = Field("PriceOverWrite");
                const double wanted = Field("DepositAmount").toDouble();
                return Variant(received.isEmpty() ? wanted : wanted - received.toDouble());
            };
    }
    TppSystemVariable& pageInfo = footer.AddSystemVariable(TppSysVarType::vtPageNoDesc, 0, RowHeight + 1.5, width,
                                                           TppTextAlignment::taCentered);
    pageInfo.SetName(QStringLiteral("lblPageInfo"));
    pageInfo.SetDisplayFormat(tr("Page %0:s of %1:s"));
}

void TDepositumForm::ApplyRunChoices()
{
    TLayout& l = *FLayout;
    FReport->Footer().SetVisible(!IsExcelFormat() || THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport));
    const bool arrival = cbArrivalDate->isChecked();
    l.GuestHeading->SetCaption(arrival ? tr("Arrival") : tr("Guest no."));
    l.GuestHeading->SetLeft(arrival ? ArrivalLeft : GuestLeft);
    l.GuestHeading->SetWidth(arrival ? ArrivalWidth : GuestWidth);
    l.GuestHeading->SetAlignment(arrival ? L : Rt);
    l.GuestField->SetDataField(arrival ? QStringLiteral("ArrivalDate") : QStringLiteral("GuestNumber"));
    l.GuestField->SetLeft(arrival ? ArrivalLeft : GuestLeft);
    l.GuestField->SetWidth(arrival ? ArrivalWidth : GuestWidth);
    l.GuestField->SetAlignment(arrival ? L : Rt);
    l.GuestField->OnGetText = arrival ? TppGetTextEvent([](QString& AText) {
        const QDate day = QDate::fromString(AText.trimmed().left(8), QStringLiteral("yyyyMMdd"));
        if (day.isValid())
            AText = DateToStr(DateTimeFromQDate(day));
    })
                                      : TppGetTextEvent();
    l.PriorityHeading->SetVisible(!arrival);
    l.PriorityField->SetVisible(!arrival);
    l.PhoneHeading->SetCaption(arrival ? tr("Project") : tr("Phone"));
    l.PhoneField->SetDataField(arrival ? QStringLiteral("ProjectCodeNumber") : QStringLiteral("Phone"));
}
