// The two layouts of the reservation log, portrait and landscape, on the one pipeline: the
// criteria in the page header, a group per log date (or one for the whole period) with its
// title, headings, sums and the three total blocks, a group per user on request, and the
// detail row with the log note and the reservation's notes below it.
#include "Units/reports/NCCForm.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/StringCL.h"
#include "Units/gui/MiscSMX.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/login/LoginSMX.h"
#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationNoteFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QDate>
#include <QRadioButton>

namespace {

constexpr double PageMargin = 6.35;
constexpr double FontSize = 7.5;
constexpr double RowHeight = 4;
constexpr double GroupHeaderHeight = 39.688;
constexpr double HeadingTop = GroupHeaderHeight - 2 * RowHeight - 1;
constexpr double TotalBlockWidth = 40;
constexpr double Gap = 0.6;

constexpr auto L = TppTextAlignment::taLeftJustified;
constexpr auto Rt = TppTextAlignment::taRightJustified;

// One column: two heading lines, the field, its width in portrait and landscape.
struct TColumn {
    const char* Name;
    const char* Heading1;
    const char* Heading2;
    const char* Field;
    double Portrait;
    double Landscape;
    TppTextAlignment Alignment;
};
constexpr TColumn Columns[] = {
    {"Name", "", "Guestname", "FullName", 28, 45, L},
    {"Ref", "", "Ref.No.", "ReferenceNumber", 14, 16, L},
    {"Company", "Company /", "Agency", "Company", 27, 40, L},
    {"Arrival", "", "Arrival", "ArrivalDate", 14, 16, L},
    {"Departure", "", "Departure", "DepartureDate", 14, 16, L},
    {"Product", "", "Product", "Product", 19, 26, L},
    {"Price", "Total", "price", "TotalPrice", 19, 22, Rt},
    {"A", "Pax", "A", "Adults", 6, 8, Rt},
    {"C1", "", "C1", "Children1", 6, 8, Rt},
    {"C2", "", "C2", "Children2", 6, 8, Rt},
    {"NR", "", "NR", "NumberOfRooms", 6, 8, Rt},
    {"Created", "", "Created", "Created", 10, 12, L},
    {"User", "", "UserID", "LoggedBy", 12, 16, L},
    {"Status", "S", "T", "BookingStatus", 3, 4, L},
    {"GuestType", "", " Guest type", "GuestType", 0, 30, L},
};

QString ShortDate8(const QString& AText)
{
    const QDate day = QDate::fromString(AText.trimmed(), QStringLiteral("yyyyMMdd"));
    return day.isValid() ? DateToStr(DateTimeFromQDate(day)) : AText;
}

}   // namespace

std::unique_ptr<TppReport> TNCCForm::BuildLayout(bool ALandscape, TLayout& ALayout)
{
    auto report = std::make_unique<TppReport>();
    TppReport& r = *report;
    ALayout.Report = &r;
    r.SetName(ALandscape ? QStringLiteral("ppReportNCCBookingsL") : QStringLiteral("ppReportNCCBookings"));
    r.SetDataPipeline(FPipeline.get());
    r.SetPaperSize(TppPaperSize::A4);
    r.SetOrientation(ALandscape ? TppOrientation::poLandscape : TppOrientation::poPortrait);
    r.SetMargins(PageMargin, PageMargin, PageMargin, PageMargin);
    TppFont font;
    font.Size = FontSize;
    r.SetDefaultFont(font);
    const double width = r.PrintableWidth();
    const QString priceFormat = TMiscSMX::PriceDisplayFormat();

    // Page header: nothing of its own; the date group's header carries the criteria on
    // every page it starts, and the page footer the page count.
    r.Header().SetHeight(0);
    TppBand& footer = r.Footer();
    footer.SetHeight(RowHeight + 2);
    footer.AddHLine(0, 0.5, width);
    TppSystemVariable& page = footer.AddSystemVariable(TppSysVarType::vtPageNoDesc, 0, 1.5, width, Rt);
    page.SetName(QStringLiteral("lblPageInfo"));
    page.SetDisplayFormat(tr("Page %0:s of %1:s"));

    // The date group: a new page whenever its title changes.
    TppGroup& date = r.AddGroup();
    ALayout.DateGroup = &date;
    date.OnGetBreakValue = [this] { return GroupTitle(); };
    date.SetNewPage(true);
    TppBand& dh = date.Header();
    dh.SetHeight(GroupHeaderHeight);
    const auto line = [&dh](double ATop, double AWidth, std::function<QString()> AText, const char* AName) -> TppLabel& {
        TppLabel& l = dh.AddLabel(QString(), 0, ATop, AWidth);
        l.SetName(QString::fromLatin1(AName));
        l.OnGetText = [text = std::move(AText)](QString& AOut) { AOut = text(); };
        return l;
    };
    TppLabel& caption = line(0, 80, [this] { return tr("New / Changed"); }, "lblCaption");
    caption.Font().Size = 12;
    caption.Font().Bold = true;
    caption.SetHeight(6);
    line(7, 130, [this] { return GetStatusText(); }, "lblCriteria1").SetWordWrap(true);
    line(11, 130, [this] { return GetTypeText(); }, "lblCriteria2").SetWordWrap(true);
    line(15, 130, [this] { return ActionsText(); }, "lblActions");
    line(19, 130,
         [this] {
             if (!CheckBoxOwnerReservation1->isHidden())
                 return CheckBoxOwnerReservation1->text();
             return FList && FList->AmountIn1000() ? tr("Amount in 1.000") : QString();
         },
         "lblCriteria3");
    line(23, 130, [this] { return cbShowHistStatus->isChecked() ? cbShowHistStatus->toolTip() : cbShowCurStatus->toolTip(); }, "lblStatusMode");
    TppLabel& hotel = dh.AddLabel(QString(), width - 70, 0, 70, Rt);
    hotel.SetName(QStringLiteral("lblHotelName"));
    hotel.OnGetText = [this](QString& AText) { AText = GetHotelNameString(rcblHotel); };
    TppLabel& sysInfo = dh.AddLabel(QString(), width - 70, 4.5, 70, Rt);
    sysInfo.SetName(QStringLiteral("lblSysInfo"));
    sysInfo.OnGetText = [](QString& AText) { AText = GetSystemInfoText(); };
    TppLabel& title = line(HeadingTop - 5, width, [this] { return GroupTitle(); }, "lblGroupTitle");
    title.Font().Bold = true;

    // The user group inside it, kept together.
    TppGroup& user = r.AddGroup();
    ALayout.UserGroup = &user;
    user.OnGetBreakValue = [this] { return FieldText(cbShowStaff->isChecked() ? "SalesPersonUserIdCode" : "LoggedBy"); };
    user.SetKeepTogether(true);
    TppBand& uh = user.Header();
    uh.SetHeight(RowHeight + 1);
    TppLabel& userTitle = uh.AddLabel(QString(), 0, 0.5, 80);
    userTitle.SetName(QStringLiteral("lblUser"));
    userTitle.Font().Bold = true;
    userTitle.OnGetText = [this](QString& AText) {
        AText = tr("User:") + QLatin1Char(' ') + FieldText(cbShowStaff->isChecked() ? "SalesPersonUserIdCode" : "LoggedBy");
    };

    // The row, and below it the log note and the notes, which give their room back when hidden.
    TppBand& detail = r.Detail();
    detail.SetHeight(3 * RowHeight + 1);
    detail.SetPrintHeight(TppPrintHeight::phDynamic);
    TppBand& df = date.Footer();
    TppBand& uf = user.Footer();
    df.SetHeight(RowHeight + 1 + 6 * RowHeight + 2);
    uf.SetHeight(RowHeight + 1);
    df.AddHLine(0, 0.5, width);
    uf.AddHLine(0, 0.5, width);

    double left = 0;
    for (const TColumn& c : Columns) {
        const double w = ALandscape ? c.Landscape : c.Portrait;
        if (w <= 0)
            continue;
        const QString name = QString::fromLatin1(c.Name);
        const QString field = QString::fromLatin1(c.Field);
        TppLabel& h1 = dh.AddLabel(tr(c.Heading1), left, HeadingTop, w, c.Alignment);
        h1.SetName(QStringLiteral("lblHead1") + name);
        h1.Font().Bold = true;
        TppLabel& h2 = dh.AddLabel(tr(c.Heading2), left, HeadingTop + RowHeight, w, c.Alignment);
        h2.SetName(QStringLiteral("lblHead2") + name);
        h2.Font().Bold = true;
        TppDBText& t = detail.AddDBText(field, left, 0, w, c.Alignment);
        t.SetName(QStringLiteral("db") + name);
        // The names and the product wrap within their columns.
        t.SetWordWrap(name == u"Name" || name == u"Company" || name == u"Product" || name == u"GuestType");
        if (name == u"Ref")
            t.OnGetText = [this](QString& AText) {
                AText = TString::FormatCompleteNumber(FieldText("ReferenceNumber").toInt(), FieldText("GuestNumber").toInt());
            };
        else if (name == u"Company") {
            ALayout.CompanyHeading1 = &h1;
            ALayout.CompanyHeading2 = &h2;
            t.OnGetText = [this](QString& AText) { AText = CompanyText(); };
        } else if (name == u"Arrival" || name == u"Departure")
            t.OnGetText = [](QString& AText) { AText = ShortDate8(AText); };
        else if (name == u"Created")
            t.OnGetText = [](QString& AText) {
                const QDate day = QDate::fromString(AText.trimmed(), QStringLiteral("yyyyMMdd"));
                AText = day.isValid() ? FormatDateTime(QStringLiteral("dd/mm"), DateTimeFromQDate(day)) : QString();
            };
        else if (name == u"Status")
            t.OnGetText = [this](QString& AText) { AText = StatusText(); };
        else if (name == u"Product") {
            ALayout.ProductHeading = &h2;
            ALayout.Product = &t;
        } else if (name == u"User")
            ALayout.User = &t;
        else if (name == u"GuestType") {
            ALayout.GuestTypeHeading = &h2;
            ALayout.GuestType = &t;
        } else if (name == u"Price")
            t.SetDisplayFormat(priceFormat);
        else if (name == u"NR" && ALandscape)
            h2.SetCaption(tr("No"));
        // The sums of rooms, pax and price below the date and user groups.
        if (name == u"Price" || name == u"A" || name == u"C1" || name == u"C2" || name == u"NR")
            for (auto [band, group] : {std::pair{&df, &date}, std::pair{&uf, &user}}) {
                TppDBCalc& sum = band->AddDBCalc(field, left - 3, 1.5, w + 3, TppCalcType::dcSum);
                sum.SetName(QStringLiteral("sum") + name + (group == &date ? QStringLiteral("Date") : QStringLiteral("User")));
                sum.SetResetGroup(group);
                sum.Font().Bold = true;
                if (name == u"Price")
                    sum.SetDisplayFormat(priceFormat);
            }
        left += w + Gap;
    }
    dh.AddHLine(0, GroupHeaderHeight - 0.5, width);

    // The three total blocks of the date footer.
    const TTotals* blocks[] = {&FNew, &FCancelled, &FChanged};
    const char* const blockTitles[] = {"Total new reservations", "Total cancelled reservations", "Total changed reservations"};
    for (int b = 0; b < 3; ++b) {
        TppRegion& region = df.AddRegion(b * (TotalBlockWidth + 10), RowHeight + 2, TotalBlockWidth + 8, 6 * RowHeight);
        region.SetName(QStringLiteral("rgTotals%1").arg(b + 1));
        TppLabel& head = region.AddLabel(tr(blockTitles[b]), 0, 0, TotalBlockWidth + 8);
        head.Font().Bold = true;
        const TTotals* totals = blocks[b];
        const std::pair<const char*, std::function<QString()>> rows[] = {
            {"- Res", [totals] { return QString::number(totals->Res); }},
            {"- Room", [totals] { return QString::number(totals->Room); }},
            {"- Pax", [totals] { return QString::number(totals->Pax); }},
            {"- Nights", [totals] { return QString::number(totals->Nights); }},
            {"- Price", [totals, priceFormat] { return FormatFloat(priceFormat, totals->Price); }},
        };
        double top = RowHeight;
        for (const auto& [label, value] : rows) {
            region.AddLabel(tr(label), 0, top, 18);
            TppLabel& v = region.AddLabel(QString(), 18, top, TotalBlockWidth - 18, Rt);
            v.SetName(QStringLiteral("lblTotal%1%2").arg(b + 1).arg(QString::fromLatin1(label + 2)));
            v.OnGetText = [value = value](QString& AText) { AText = value(); };
            top += RowHeight;
        }
        ALayout.TotalBlocks[b] = &region;
    }

    // Under the row: the log note in a frame, and the notes.
    TppRegion& log = detail.AddRegion(0, RowHeight + 0.25, width, RowHeight + 0.5);
    log.SetName(QStringLiteral("rgLogNote"));
    log.SetPenColor(Qt::black);
    log.AddDBMemo(QStringLiteral("LogNote"), 1, 0.25, width - 2, RowHeight).SetStretch(true);
    log.SetStretch(true);
    ALayout.LogRegion = &log;
    TppMemo& notes = detail.AddMemo({}, 0, 2 * RowHeight + 1, width, RowHeight);
    notes.SetName(QStringLiteral("mmNotes"));
    notes.SetStretch(true);
    notes.OnGetMemo = [this](QStringList& ALines) {
        const QString text = NotesText();
        ALines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    };
    detail.BeforePrint = [this, &notes] {
        notes.SetVisible(cbReceptionNote->isChecked() || cbArrangementNotes->isChecked() || cbSalesNotes->isChecked());
    };

    // On a spreadsheet without headers and footers, the group headers only on page 1.
    for (TppBand* band : {&dh, &uh}) {
        const double height = band->Height();
        const bool userHeader = band == &uh;
        band->BeforePrint = [this, band, height, userHeader, &r] {
            const bool hide = SpreadsheetHeadersOnFirstPageOnly() && r.PageNo() > 1;
            band->SetHeight(hide ? 0 : height);
            band->SetVisible(!hide && (!userHeader || TotalPerUser()));
        };
    }
    return report;
}

QString TNCCForm::NotesText() const
{
    if (!FList)
        return QString();
    QStringList pages;
    const std::pair<QCheckBox*, int> toggles[] = {{cbReceptionNote, 1}, {cbArrangementNotes, 2}, {cbSalesNotes, 3}};
    bool any = false;
    for (const auto& [toggle, page] : toggles)
        any = any || toggle->isChecked();
    if (!any)
        return QString();
    TReservationNoteFX notes;
    notes.SetProperties(FieldText("ReferenceNumber").toInt(), FieldText("GuestNumber").toInt(), -1,
                        GetLoginSMX().SignedIn() ? GetLoginSMX().HotelCustomerNumber() : 0);
    notes.Client()->Open();
    for (const auto& [toggle, page] : toggles)
        if (toggle->isChecked()) {
            const QString note = notes.GetNote(page).trimmed();
            if (!note.isEmpty())
                pages << note;
        }
    return pages.join(QLatin1Char('\n'));
}

void TNCCForm::SetupLayout(TLayout& ALayout)
{
    const bool sheetWithout = SpreadsheetHeadersOnFirstPageOnly();
    const bool perUser = TotalPerUser();
    ALayout.Report->Footer().SetVisible(!sheetWithout);
    ALayout.DateGroup->Footer().SetVisible(!sheetWithout);
    ALayout.UserGroup->Footer().SetVisible(!sheetWithout && perUser);
    ALayout.UserGroup->Header().SetVisible(perUser);
    const bool support = GetLoginSMX().SignedIn() && GetLoginSMX().IsMarolindLogin();
    if (support) {
        ALayout.CompanyHeading1->SetVisible(false);
        ALayout.CompanyHeading2->SetCaption(tr("Online page tag"));
    } else if (cbShowCustomerNumber->isChecked()) {
        ALayout.CompanyHeading1->SetVisible(false);
        ALayout.CompanyHeading2->SetCaption(tr("Cust. no."));
    } else {
        ALayout.CompanyHeading1->SetVisible(true);
        ALayout.CompanyHeading2->SetCaption(tr("Agency"));
    }
    ALayout.User->SetDataField(cbShowStaff->isChecked() ? QStringLiteral("SalesPersonUserIdCode") : QStringLiteral("LoggedBy"));
    if (ALayout.GuestType) {
        const bool country = cbShowCountry->isChecked() && cbShowCountry->isEnabled();
        ALayout.GuestType->SetDataField(country ? QStringLiteral("CountryName") : QStringLiteral("GuestType"));
        ALayout.GuestTypeHeading->SetCaption(country ? tr("Country") : tr(" Guest type"));
    }
    const bool byTime = rbSortTime->isChecked();
    ALayout.Product->SetDataField(byTime ? QStringLiteral("LogTime") : QStringLiteral("Product"));
    ALayout.ProductHeading->SetCaption(byTime ? tr("Log Time") : tr("Product"));
    ALayout.LogRegion->SetVisible(cbShowLog->isChecked());
    // A block for each chosen kind; "Changed" alone stands at the left edge.
    const bool isNew = rbNew->isChecked() || rbAll->isChecked() || rbNewCancelled->isChecked();
    const bool cancelled = rbCancelled->isChecked() || rbAll->isChecked() || rbNewCancelled->isChecked();
    const bool changed = rbChanged->isChecked() || rbAll->isChecked();
    ALayout.TotalBlocks[0]->SetVisible(isNew);
    ALayout.TotalBlocks[1]->SetVisible(cancelled);
    ALayout.TotalBlocks[2]->SetVisible(changed);
    ALayout.TotalBlocks[2]->SetLeft(rbChanged->isChecked() ? 0 : 2 * (TotalBlockWidth + 10));
}
