// The SMS report's layout: A4 portrait; the column captions under the title, one line per
// message with its text wrapped below as many lines as the window allows, one group by the
// chosen sort with the count of messages and the sum of the parts sent in its footer.
#include "Units/reports/SMSReportFrm.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/sms/SMSLogFX.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

constexpr double PageMargin = 10;
constexpr double FontSize = 8;
constexpr double RowHeight = 4;
constexpr double CaptionTop = 20;
constexpr double TitleWidth = 120;
constexpr double HotelWidth = 80;

// One column of the detail line and its caption.
struct TColumn {
    const char* Caption;
    const char* Field;
    double Left;
    double Width;
    TppTextAlignment Alignment;
};

constexpr TppTextAlignment L = TppTextAlignment::taLeftJustified;
constexpr TppTextAlignment Rt = TppTextAlignment::taRightJustified;

constexpr TColumn Columns[] = {
    {"Date", "DateStamp", 0, 24, L},          {"Phone Number", "PhoneNumber", 25, 28, L}, {"Text", "Text", 54, 72, L},
    {"User", "UserIdCode", 127, 20, L},       {"Country", "CountryCode", 148, 13, L},    {"SMS", "NumberOfSMSSend", 162, 8, Rt},
    {"Ref.no.", "FK_ReferenceNumber", 171, 19, Rt},
};

}   // namespace

void TSMSReportFrm::BuildLayout()
{
    if (FReport)
        return;
    ppDBPipeline1 = std::make_unique<TppDBPipeline>(FSMSLogFX->Client(), QStringLiteral("ppDBPipeline1"));
    FLayout = std::make_unique<TLayout>();
    FReport = std::make_unique<TppReport>();
    TppReport& r = *FReport;
    TLayout& l = *FLayout;
    ListLayoutParts::SetUpListReport(r, QStringLiteral("ppReportSMS"), ppDBPipeline1.get(), PageMargin, FontSize);
    const double width = r.PrintableWidth();

    // Header: title and criteria at the left, hotels and system information at the right,
    // the column captions below.
    TppBand& header = r.Header();
    header.SetHeight(CaptionTop + RowHeight + 1);
    ListLayoutParts::AddListHeader(
        header, width, {TitleWidth, HotelWidth},
        [this] { return tr("SMS Log report ") + DateToStr(FromDate()) + QStringLiteral(" - ") + DateToStr(ToDate()); },
        [this] { return GetHotelNameString(rcblHotel); });
    TppLabel& criteria1 = header.AddLabel(QString(), 0, 9, 120);
    criteria1.SetName(QStringLiteral("lblCriteria1"));
    criteria1.SetWordWrap(true);
    criteria1.OnGetText = [this](QString& AText) { AText = tr("Sort by: ") + SortCaption(); };
    TppLabel& criteria2 = header.AddLabel(QString(), 0, 13.5, 120);
    criteria2.SetName(QStringLiteral("lblCriteria2"));
    criteria2.SetWordWrap(true);
    criteria2.SetVisible(false);
    for (const TColumn& c : Columns)
        header.AddLabel(tr(c.Caption), c.Left, CaptionTop, c.Width, c.Alignment).Font().Bold = true;
    header.AddHLine(0, CaptionTop + RowHeight + 0.5, width);

    // The group of the chosen sort: its heading above, the count and the sum below.
    TppGroup& group = r.AddGroup();
    l.Group = &group;
    group.OnGetBreakValue = [this] {
        TDataSet& row = *FSMSLogFX->Client();
        switch (SortMode()) {
        case TSortModeSMS::smDate:
            // The messages of one day, as "Page per day" says.
            return FormatDateTime(QStringLiteral("yyyymmdd"), row.FieldByName(QStringLiteral("DateStamp"))->AsDateTime());
        case TSortModeSMS::smPhone:
            return row.FieldByName(QStringLiteral("PhoneNumber"))->AsString();
        case TSortModeSMS::smCountry:
            return row.FieldByName(QStringLiteral("CountryCode"))->AsString();
        case TSortModeSMS::smUser:
            break;
        }
        return row.FieldByName(QStringLiteral("UserIdCode"))->AsString();
    };
    TppBand& gh = group.Header();
    gh.SetHeight(RowHeight + 2);
    TppDBText& heading = gh.AddDBText(QStringLiteral("UserIdCode"), 0, 1, 120);
    heading.SetName(QStringLiteral("ppdbtHeader"));
    heading.Font().Bold = true;
    heading.OnGetText = [this](QString& AText) { AText = GroupHeaderText(); };

    TppBand& gf = group.Footer();
    gf.SetHeight(RowHeight + 3);
    gf.AddHLine(Columns[3].Left, 0.5, width - Columns[3].Left);
    gf.AddLabel(tr("Total:"), Columns[2].Left, 1.5, 30).Font().Bold = true;
    TppDBCalc& count = gf.AddDBCalc(QStringLiteral("UserIdCode"), Columns[3].Left, 1.5, 10, TppCalcType::dcCount);
    count.SetName(QStringLiteral("ppDBCalcCount"));
    count.SetResetGroup(&group);
    count.Font().Bold = true;
    gf.AddLabel(tr("Besked"), Columns[3].Left + 11, 1.5, 15).Font().Bold = true;
    TppDBCalc& sum = gf.AddDBCalc(QStringLiteral("NumberOfSMSSend"), Columns[5].Left - 6, 1.5, Columns[5].Width + 6);
    sum.SetName(QStringLiteral("ppDBCalcSMS"));
    sum.SetResetGroup(&group);
    sum.Font().Bold = true;
    gf.AddLabel(tr("SMS"), Columns[6].Left + 2, 1.5, 15).Font().Bold = true;

    // One line per message; its text wraps below as far as it runs.
    TppBand& detail = r.Detail();
    detail.SetHeight(RowHeight);
    detail.SetPrintHeight(TppPrintHeight::phDynamic);
    for (const TColumn& c : Columns) {
        const QString field = QString::fromLatin1(c.Field);
        if (field == QLatin1String("Text")) {
            l.Text = &detail.AddDBMemo(field, c.Left, 0, c.Width, RowHeight);
            l.Text->SetName(QStringLiteral("ppDBMemoText"));
            l.Text->SetStretch(true);
            l.Text->OnGetMemo = [this](QStringList& ALines) { ALines = MemoLines(ALines, spedLines->value()); };
            continue;
        }
        TppDBText& t = detail.AddDBText(field, c.Left, 0, c.Width, c.Alignment);
        t.SetName(QStringLiteral("ppdbt") + field);
        if (field == QLatin1String("DateStamp"))
            l.ppdbtDateStamp = &t;
        else if (field == QLatin1String("FK_ReferenceNumber"))
            t.OnGetText = [this](QString& AText) {
                TDataSet& row = *FSMSLogFX->Client();
                AText = ReservationText(row.FieldByName(QStringLiteral("FK_ReferenceNumber"))->AsInteger(),
                                        row.FieldByName(QStringLiteral("FK_GuestNumber"))->AsInteger());
            };
    }

    TppBand& footer = r.Footer();
    footer.SetHeight(RowHeight + 1);
    ListLayoutParts::AddPageCount(footer, width, 1);
}

void TSMSReportFrm::ApplyRunChoices()
{
    TLayout& l = *FLayout;
    l.Group->SetNewPage(sbPagePer->isChecked());
    const TFormatSettings& fs = FormatSettings();
    l.ppdbtDateStamp->SetDisplayFormat(QStringLiteral("dd%1mm%1yyyy hh%2nn").arg(fs.DateSeparator).arg(fs.TimeSeparator));
    FReport->Detail().SetVisible(!cbSHowOnlyTotal->isChecked());
}

QString TSMSReportFrm::GroupHeaderText() const
{
    TDataSet& row = *FSMSLogFX->Client();
    switch (SortMode()) {
    case TSortModeSMS::smDate:
        return DateToStr(row.FieldByName(QStringLiteral("DateStamp"))->AsDateTime());
    case TSortModeSMS::smPhone:
        return row.FieldByName(QStringLiteral("PhoneNumber"))->AsString();
    case TSortModeSMS::smCountry:
        return row.FieldByName(QStringLiteral("CountryName"))->AsString();
    case TSortModeSMS::smUser:
        break;
    }
    return row.FieldByName(QStringLiteral("UserIdCode"))->AsString();
}

QString TSMSReportFrm::SortCaption() const
{
    for (const QRadioButton* r : {rbSortByDate, rbSortByUser, rbSortByPhoneNumber, rbSortByCountry})
        if (r->isChecked())
            return r->text();
    return QString();
}
