#include "Units/reports/NameListLayoutParts.h"

#include "Platform/reporting/LayoutData.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/reportframework/ReportBuilderComponent.h"

#include <QCoreApplication>
#include <algorithm>

namespace NameListLayoutParts {

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }
QString Tr(const char* AText) { return QCoreApplication::translate("TNamelistReport", AText); }

constexpr double Margin = 10;
constexpr double FontSize = 8;
constexpr double TitleSize = 14;
constexpr double HotelWidth = 90;
constexpr double NoteIndent = 10;
// The head's right half starts here.
constexpr double HeadRight = 105;
constexpr double HeadCaptionWidth = 20;

TppLabel& HeadLabel(TppBand& ABand, const char* AName, double ALeft, double ATop, double AWidth)
{
    TppLabel& l = ABand.AddLabel(QString(), ALeft, ATop, AWidth);
    l.SetName(S(AName));
    return l;
}

}   // namespace

void SetupNameListLayout(TppReport& AReport, const QString& AName, TppDBPipeline& APipeline, TppOrientation AOrientation)
{
    AReport.SetName(AName);
    AReport.SetDataPipeline(&APipeline);
    AReport.SetPaperSize(TppPaperSize::A4);
    AReport.SetOrientation(AOrientation);
    AReport.SetMargins(Margin, Margin, Margin, Margin);
    TppFont font;
    font.Size = FontSize;
    AReport.SetDefaultFont(font);
    AReport.SetNoDataBehavior(TppNoDataBehavior::ndMessageOnPage);
    AReport.OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
}

void BindText(TppReport& AReport, TppBand& ABand, const char* AComponent, const char* AHandler)
{
    auto& c = Find<TppTextComponent>(ABand, S(AComponent));
    TppEventRegistry::Bind(c.OnGetText, S(AHandler), {&AReport, &ABand, nullptr, &c});
}

void BindMemo(TppReport& AReport, TppBand& ABand, const char* AComponent, const char* AHandler)
{
    auto& c = Find<TppMemo>(ABand, S(AComponent));
    TppEventRegistry::Bind(c.OnGetMemo, S(AHandler), {&AReport, &ABand, nullptr, &c});
}

void BindBeforePrint(TppReport& AReport, TppBand& ABand, const char* AHandler)
{
    TppEventRegistry::Bind(ABand.BeforePrint, S(AHandler), {&AReport, &ABand, nullptr, nullptr});
}

double AddCriteriaHeader(TppReport& AReport, TppBand& ABand, const QString& ATitle, bool AOwner)
{
    const double width = AReport.PrintableWidth();
    if (!ATitle.isEmpty()) {
        TppLabel& title = ABand.AddLabel(Tr(ATitle.toLatin1().constData()), 0, 0, width - HotelWidth);
        title.SetName(S("lblTitle"));
        title.Font().Size = TitleSize;
        title.Font().Bold = true;
        title.SetHeight(7);
    }
    HeadLabel(ABand, "lblHotelName", width - HotelWidth, 0, HotelWidth).SetAlignment(Rt);
    BindText(AReport, ABand, "lblHotelName", "ppDBText16GetText");
    HeadLabel(ABand, "lblSysInfo", width - HotelWidth, RowStep, HotelWidth).SetAlignment(Rt);
    BindText(AReport, ABand, "lblSysInfo", "SysinfoGetText");
    double top = 2 * RowStep + 1;
    HeadLabel(ABand, "lblStatusCriteria", 0, top, width);
    BindText(AReport, ABand, "lblStatusCriteria", "ppStatusLabelGetText");
    top += RowStep;
    HeadLabel(ABand, "lblTypeCriteria", 0, top, width);
    BindText(AReport, ABand, "lblTypeCriteria", "ppTypeLabelGetText");
    top += RowStep;
    if (AOwner) {
        HeadLabel(ABand, "lblCriteria3", 0, top, width);
        BindText(AReport, ABand, "lblCriteria3", "pplblCriteria3GetText");
        top += RowStep;
    }
    ABand.SetHeight(top + 1);
    return top + 1;
}

double AddReservationHead(TppReport& AReport, TppBand& ABand, bool AHall, const char* AFiller)
{
    const double width = AReport.PrintableWidth();
    const double valueLeft = HeadRight + HeadCaptionWidth, valueWidth = width - valueLeft;
    double top = 1;
    const auto caption = [&ABand](const QString& AText, double ALeft, double ATop) {
        TppLabel& l = ABand.AddLabel(AText, ALeft, ATop, HeadCaptionWidth);
        l.Font().Bold = true;
        return &l;
    };
    caption(Tr("Ref.no.:"), 0, top);
    HeadLabel(ABand, "lblReferenceNumber", HeadCaptionWidth, top, 30).Font().Bold = true;
    HeadLabel(ABand, "ppCaption", 52, top, HeadRight - 54).Font().Bold = true;
    caption(Tr("Status:"), HeadRight, top);
    HeadLabel(ABand, "lblStatusName", valueLeft, top, valueWidth);
    top += RowStep + 1;
    TppLabel& shown = HeadLabel(ABand, "ShownName", 0, top, HeadRight - 2);
    shown.Font().Bold = true;
    shown.Font().Size = 10;
    caption(Tr("Arrival:"), HeadRight, top);
    HeadLabel(ABand, "lblArrival", valueLeft, top, 22);
    HeadLabel(ABand, "lblArrivalTime", valueLeft + 24, top, 20);
    top += RowStep + 0.5;
    HeadLabel(ABand, "FirmName", 0, top, HeadRight - 2);
    caption(Tr("Departure:"), HeadRight, top);
    HeadLabel(ABand, "lblDeparture", valueLeft, top, 22);
    top += RowStep;
    const char* const addresses[] = {"lblAddress1", "lblAddress2", "lblAddress3"};
    const char* const changes[][3] = {{"Created:", "lblCreatedID", "lblCreatedText"},
                                      {"Changed:", "lblChange1ID", "lblChange1Text"},
                                      {"Changed:", "lblChange2ID", "lblChange2Text"}};
    for (int i = 0; i < 3; ++i) {
        HeadLabel(ABand, addresses[i], 0, top, HeadRight - 2);
        caption(Tr(changes[i][0]), HeadRight, top);
        HeadLabel(ABand, changes[i][1], valueLeft, top, 14);
        HeadLabel(ABand, changes[i][2], valueLeft + 15, top, valueWidth - 15);
        top += RowStep;
    }
    caption(Tr("Contact:"), 0, top);
    HeadLabel(ABand, "lblContact", HeadCaptionWidth, top, 50);
    caption(Tr("Phone:"), 72, top)->SetWidth(12);
    HeadLabel(ABand, "lblPhone", 84, top, 30);
    TppLabel& faxCaption = HeadLabel(ABand, "lblFaxCaption", 116, top, 14);
    faxCaption.Font().Bold = true;
    HeadLabel(ABand, "lblFax", 130, top, width - 130);
    top += RowStep;
    if (AHall) {
        const char* const pax[][2] = {{"lblPaxInternalCaption", "lblPaxInternal"},
                                      {"lblPaxExternalCaption", "lblPaxExternal"},
                                      {"lblGuestTypeCaption", "lblGuestType"}};
        for (int i = 0; i < 3; ++i) {
            HeadLabel(ABand, pax[i][0], i * 63, top, 30).Font().Bold = true;
            HeadLabel(ABand, pax[i][1], i * 63 + 31, top, 30);
        }
        top += RowStep;
    } else {
        // Heights 0 and tops a hair apart: the memos keep their order and only those
        // shown take room.
        const char* const notes[] = {"mmReceptionNote", "mmArrangementNote", "mmSalesNote"};
        for (int i = 0; i < 3; ++i) {
            TppMemo& memo = ABand.AddMemo({}, 0, top + i * 0.01, width, 0);
            memo.SetName(S(notes[i]));
            memo.SetStretch(true);
            memo.SetKeepHeightWhenHidden(false);
            memo.SetVisible(false);
        }
        top += 0.1;
    }
    BindBeforePrint(AReport, ABand, AFiller);
    ABand.SetHeight(top + 1);
    return top + 1;
}

TppLabel& AddHeading(TppBand& ABand, const char* AName, const QString& ACaption, double ALeft, double ATop, double AWidth,
                     TppTextAlignment AAlignment)
{
    TppLabel& l = ABand.AddLabel(ACaption, ALeft, ATop, AWidth, AAlignment);
    l.SetName(S(AName));
    l.Font().Bold = true;
    return l;
}

void AddHeadings(TppBand& ABand, double ATop, std::initializer_list<TListColumn> AColumns)
{
    double bottom = ATop + RowStep;
    for (const TListColumn& c : AColumns) {
        const QString name = S("lbl") + S(c.Field);
        AddHeading(ABand, name.toLatin1().constData(), Tr(c.Heading1), c.Left, ATop, c.Width, c.Alignment);
        if (*c.Heading2) {
            AddHeading(ABand, (name + S("2")).toLatin1().constData(), Tr(c.Heading2), c.Left, ATop + RowStep - 0.5, c.Width,
                       c.Alignment);
            bottom = std::max(bottom, ATop + 2 * RowStep - 0.5);
        }
    }
    ABand.SetHeight(std::max(ABand.Height(), bottom + 1));
}

void AddColumnTexts(TppBand& ABand, std::initializer_list<TListColumn> AColumns)
{
    // A left-aligned text wraps a little short of the next column rather than being cut at
    // it or running into it.
    constexpr double ColumnGap = 0.5;
    for (const TListColumn& c : AColumns) {
        TppDBText& t = ABand.AddDBText(S(c.Field), c.Left, 0, c.Width, c.Alignment);
        t.SetName(S(c.Field));
        if (c.Alignment == TppTextAlignment::taLeftJustified) {
            t.SetWordWrap(true);
            t.SetWidth(c.Width - ColumnGap);
        }
    }
    ABand.SetHeight(std::max(ABand.Height(), RowStep));
}

void AddRowNotesAndExtraLines(TppReport& AReport, TppBand& ADetail, bool ANotes)
{
    double top = RowStep;
    if (ANotes) {
        const double width = AReport.PrintableWidth() - NoteIndent;
        for (const char* field : {"ReceptionNote", "ArrangementNote", "SalesNote"}) {
            TppRegion& region = ADetail.AddRegion(NoteIndent, top, width, RowStep + 1);
            region.SetName(S("rg") + S(field));
            region.SetPenColor(Qt::black);
            region.SetVisible(false);
            TppDBMemo& memo = region.Add(std::make_unique<TppDBMemo>());
            memo.SetDataField(S(field));
            memo.SetName(S(field));
            memo.SetBounds(1, 0.5, width - 2, RowStep);
            memo.SetStretch(true);
            // One under the other: a hidden one frees its height, so those below move up.
            top += region.Height();
        }
        BindBeforePrint(AReport, ADetail, "NamelistNotesBeforePrint");
    }
    // The band holds its hidden parts: a dynamic band gives back what they free.
    for (int i = 0; i < ADetail.ComponentCount(); ++i)
        ADetail.SetHeight(std::max(ADetail.Height(), ADetail.Components(i)->Top() + ADetail.Components(i)->Height()));
    TppMemo& extra = ADetail.AddMemo({}, 0, top + 0.01, AReport.PrintableWidth(), 0);
    extra.SetName(S("mmExtraLines"));
    extra.SetStretch(true);
    extra.SetKeepHeightWhenHidden(false);
    extra.SetVisible(false);
}

TppDBCalc& AddSum(TppBand& ABand, TppGroup& AGroup, const char* AField, const TListColumn& AColumn)
{
    TppDBCalc& sum = ABand.AddDBCalc(S(AField), AColumn.Left, 0.5, AColumn.Width);
    sum.SetName(S("Sum") + S(AField));
    sum.SetResetGroup(&AGroup);
    sum.Font().Bold = true;
    return sum;
}

void AddPageFooter(TppReport& AReport, const char* AName)
{
    TppBand& f = AReport.Footer();
    f.SetHeight(6);
    ListLayoutParts::AddPageCount(f, AReport.PrintableWidth(), 1).SetName(S(AName));
}

}   // namespace NameListLayoutParts
