// The cleaning time's layout, A4 portrait: the hotels and the system information at the
// right of the header, the centred title between two rules and the column captions; a group
// per staff member or room (kept together) with its code in the header and, in the footer,
// the number of cleanings, their total and their average time; a line per cleaning with the
// room or user, the date, start, end and duration; the page count in the footer.
#include "Units/reports/frontoffice_lists/CleaningTimeRep_W10.h"

#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/rooms/CleanStatusLogFX.h"
#include "Units/shell/HotelCheckListBox.h"

namespace {

using A = TppTextAlignment;

constexpr double FontSize = 8;
constexpr double TitleFontSize = 12;
constexpr double RowHeight = 4;
constexpr double HotelWidth = 80;
constexpr double TitleTop = 10, TitleHeight = 5.5;
constexpr double CaptionTop = 18.5;
constexpr double HeaderHeight = CaptionTop + RowHeight + 1;
// The columns: first (room or user), date, start, end, duration.
constexpr double FirstLeft = 8, FirstWidth = 25, DateLeft = 35, DateWidth = 25, StartLeft = 62, TimeWidth = 20,
                 EndLeft = 84, DurationLeft = 106, DurationWidth = 20;
constexpr double CountLabelWidth = 32, AverageLabelLeft = 130, AverageLabelWidth = 10, AverageLeft = 140;
constexpr double FooterHeight = RowHeight + 1;

}   // namespace

void TCleaningTime::BuildLayout()
{
    FReport = std::make_unique<TppReport>();
    TppReport& r = *FReport;
    ListLayoutParts::SetUpListReport(r, QStringLiteral("ppReportCleaningTime"), FPipeline.get(), 10, FontSize);
    const double width = r.PrintableWidth();

    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    ListLayoutParts::AddCentredTitleHeader(header, width, {HotelWidth, RowHeight, TitleTop, TitleHeight, TitleFontSize},
                                           [this] { return TitleText(); }, [this] { return GetHotelNameString(rcblHotel); });
    const auto caption = [&header](const QString& AText, const char* AName, double ALeft, double AWidth, A AAlign) -> TppLabel& {
        TppLabel& l = header.AddLabel(AText, ALeft, CaptionTop, AWidth, AAlign);
        l.SetName(QString::fromLatin1(AName));
        l.Font().Bold = true;
        return l;
    };
    FFirstCaption = &caption(tr("Room"), "lblFirstColumn", FirstLeft, FirstWidth, A::taLeftJustified);
    caption(tr("Date"), "lblDate", DateLeft, DateWidth, A::taLeftJustified);
    caption(tr("Start"), "lblStart", StartLeft, TimeWidth, A::taLeftJustified);
    caption(tr("End"), "lblEnd", EndLeft, TimeWidth, A::taLeftJustified);
    caption(tr("Duration"), "lblDuration", DurationLeft, DurationWidth, A::taRightJustified);
    header.AddHLine(0, HeaderHeight - 0.5, width).SetName(QStringLiteral("lnHeader"));

    FGroup = &r.AddGroup(QStringLiteral("UserIdCode"));
    FGroup->SetKeepTogether(true);
    TppBand& groupHeader = FGroup->Header();
    groupHeader.SetHeight(RowHeight + 0.5);
    FGroupText = &groupHeader.AddDBText(QStringLiteral("UserIdCode"), 0, 0.5, FirstLeft + FirstWidth);
    FGroupText->SetName(QStringLiteral("ppDBGroupField"));
    FGroupText->Font().Bold = true;

    TppBand& detail = r.Detail();
    detail.SetHeight(RowHeight);
    FFirstColumn = &detail.AddDBText(QStringLiteral("Number"), FirstLeft, 0, FirstWidth);
    FFirstColumn->SetName(QStringLiteral("ppDBFirstColumn"));
    const auto stamp = [this, &detail](const char* AName, const char* AField, bool ADate, double ALeft, double AWidth) {
        TppLabel& l = detail.AddLabel(QString(), ALeft, 0, AWidth);
        l.SetName(QString::fromLatin1(AName));
        l.OnGetText = [this, AField, ADate](QString& AText) {
            const QString value = Field(AField);
            if (value.isEmpty()) {
                AText.clear();
                return;
            }
            const TDateTime at = FCleanStatusLogFX->Client()->FieldByName(QString::fromLatin1(AField))->AsDateTime();
            AText = ADate ? DateToStr(at) : FormatDateTime(FormatSettings().ShortTimeFormat, at);
        };
    };
    stamp("lblStartDate", "StartCleaning", true, DateLeft, DateWidth);
    stamp("lblStartTime", "StartCleaning", false, StartLeft, TimeWidth);
    stamp("lblEndTime", "EndCleaning", false, EndLeft, TimeWidth);
    TppDBText& duration = detail.AddDBText(QStringLiteral("Duration"), DurationLeft, 0, DurationWidth, A::taRightJustified);
    duration.SetName(QStringLiteral("ppDBDuration"));
    duration.OnGetText = [](QString& AText) { AText = TimeText(AText.trimmed().toInt()); };

    // The footer's count and sum keep what they printed, so that the average is theirs.
    TppBand& groupFooter = FGroup->Footer();
    groupFooter.SetHeight(RowHeight + 1.5);
    groupFooter.AddHLine(FirstLeft, 0.3, AverageLeft + DurationWidth - FirstLeft, 0.25).SetName(QStringLiteral("lnGroupFooter"));
    groupFooter.AddLabel(tr("Number of cleanings:"), FirstLeft, 1, CountLabelWidth).SetName(QStringLiteral("lblCount"));
    TppDBCalc& count = groupFooter.AddDBCalc(QStringLiteral("Duration"), FirstLeft + CountLabelWidth, 1, 12, TppCalcType::dcCount,
                                             A::taRightJustified);
    count.SetName(QStringLiteral("ppCountCleanings"));
    count.SetResetGroup(FGroup);
    count.OnGetText = [this](QString& AText) { FGroupCount = AText.trimmed().toInt(); };
    TppDBCalc& sum = groupFooter.AddDBCalc(QStringLiteral("Duration"), DurationLeft, 1, DurationWidth, TppCalcType::dcSum,
                                           A::taRightJustified);
    sum.SetName(QStringLiteral("ppSumDuration"));
    sum.SetResetGroup(FGroup);
    sum.OnGetText = [this](QString& AText) {
        FGroupMinutes = AText.trimmed().toInt();
        AText = TimeText(FGroupMinutes);
    };
    TppLabel& averageCaption = groupFooter.AddLabel(tr("Avg:"), AverageLabelLeft, 1, AverageLabelWidth);
    averageCaption.SetName(QStringLiteral("lblAverage"));
    TppLabel& average = groupFooter.AddLabel(QString(), AverageLeft, 1, DurationWidth, A::taRightJustified);
    average.SetName(QStringLiteral("ppAverageDuration"));
    average.OnGetText = [this](QString& AText) {
        AText = FGroupMinutes < 1 || FGroupCount < 1 ? QString() : TimeText(FGroupMinutes / FGroupCount);
    };

    TppBand& footer = r.Footer();
    footer.SetHeight(FooterHeight);
    footer.AddHLine(0, 0.3, width).SetName(QStringLiteral("lnFooter"));
    ListLayoutParts::AddPageCount(footer, width, 1).SetName(QStringLiteral("ppPageID"));
}
