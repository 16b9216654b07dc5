// The deleted-posting notes report's layout: A4 portrait; title, hotels and two criteria
// lines in the header; one group (broken by the sort's field with "Page per …" down) whose
// header holds the column headings and whose footer sums the amounts and pieces; under a
// line the deletion note when asked for.
#include "Units/reports/DeleteTransactionNoteForm.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/economy/TransactionDeleteNoteFX.h"
#include "Units/gui/CheckListBoxCL.h"
#include "Units/gui/MiscSMX.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

constexpr double PageMargin = 10;
constexpr double FontSize = 8;
constexpr double RowHeight = 4;
constexpr double HeaderHeight = 17.198;
constexpr double TitleWidth = 120;
constexpr double HotelWidth = 80;
constexpr double NoteHeight = 4;

struct TColumn {
    const char* Caption;
    const char* Field;
    double Left;
    double Width;
    TppTextAlignment Alignment;
};

constexpr TppTextAlignment L = TppTextAlignment::taLeftJustified;
constexpr TppTextAlignment Rt = TppTextAlignment::taRightJustified;

constexpr int AmountColumn = 2, PiecesColumn = 4;
constexpr TColumn Columns[] = {
    {"Date", "DateStamp", 0, 18, L},           {"ID", "UserIdCode", 19, 18, L},    {"Amount", "PriceOverwrite", 38, 20, Rt},
    {"Department", "DepartmentName", 60, 26, L}, {"Pcs", "Pieces", 87, 9, Rt},       {"Folio", "FolioNumber", 97, 13, Rt},
    {"Text", "TextOverwrite", 112, 38, L},      {"Reason", "Text", 151, 39, L},
};

}   // namespace

void TDeleteTransactionNoteFormUnit::BuildLayout()
{
    if (FReport)
        return;
    ppDBPipeline1 = std::make_unique<TppDBPipeline>(FNotes->Client(), QStringLiteral("ppDBPipeline1"));
    FLayout = std::make_unique<TLayout>();
    FReport = std::make_unique<TppReport>();
    TppReport& r = *FReport;
    TLayout& l = *FLayout;
    ListLayoutParts::SetUpListReport(r, QStringLiteral("ppDeleteTransactionNoteReport"), ppDBPipeline1.get(), PageMargin, FontSize);
    const double width = r.PrintableWidth();
    const QString priceFormat = TMiscSMX::PriceDisplayFormat();

    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    ListLayoutParts::AddListHeader(header, width, {TitleWidth, HotelWidth}, [this] { return TitleText(); },
                                   [this] { return GetHotelNameString(rcblHotel); });
    TppLabel& criteria1 = header.AddLabel(QString(), 0, 8, TitleWidth);
    criteria1.SetName(QStringLiteral("lblCriteria1"));
    criteria1.SetWordWrap(true);
    criteria1.OnGetText = [this](QString& AText) { AText = tr("Sort by: ") + SortCaption(); };
    TppLabel& criteria2 = header.AddLabel(QString(), 0, 12, TitleWidth);
    criteria2.SetName(QStringLiteral("lblCriteria2"));
    criteria2.SetWordWrap(true);
    criteria2.OnGetText = [this](QString& AText) { AText = tr("Users: ") + TCheckListBoxCL::GetStatusCriteria(rzclUser); };
    // Later pages of a spreadsheet carry no header unless the hotel wants it on every page.
    header.BeforePrint = [this] {
        const bool hide = !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) && IsExcelFormat()
                          && FReport->PageNo() > 1;
        FReport->Header().SetHeight(hide ? 0 : HeaderHeight);
        FReport->Header().SetVisible(!hide);
    };

    TppGroup& group = r.AddGroup();
    l.Group = &group;
    group.OnGetBreakValue = [this] {
        if (!sbPagePer->isChecked())
            return QString();
        switch (SortMode()) {
        case TSortMode::smDeleteDate:
            return FormatDateTime(QStringLiteral("yyyymmdd"), FNotes->Client()->FieldByName(QStringLiteral("DateStamp"))->AsDateTime());
        case TSortMode::smReason:
            return Field("Text");
        case TSortMode::smDepartment:
            return Field("DepartmentName");
        case TSortMode::smUser:
            break;
        }
        return Field("UserIdCode");
    };
    TppBand& gh = group.Header();
    gh.SetHeight(RowHeight + 2);
    for (const TColumn& c : Columns)
        gh.AddLabel(tr(c.Caption), c.Left, 0.5, c.Width, c.Alignment).Font().Bold = true;
    gh.AddHLine(0, RowHeight + 1, width);

    TppBand& gf = group.Footer();
    gf.SetHeight(RowHeight + 3);
    gf.AddHLine(Columns[AmountColumn].Left, 0.5, Columns[PiecesColumn].Left + Columns[PiecesColumn].Width - Columns[AmountColumn].Left);
    TppDBCalc& amount = gf.AddDBCalc(QStringLiteral("PriceOverwrite"), Columns[AmountColumn].Left, 1.5, Columns[AmountColumn].Width,
                                     TppCalcType::dcSum, Rt);
    amount.SetName(QStringLiteral("ppDBCalcAmount"));
    amount.SetResetGroup(&group);
    amount.SetDisplayFormat(priceFormat);
    amount.Font().Bold = true;
    TppDBCalc& pieces = gf.AddDBCalc(QStringLiteral("Pieces"), Columns[PiecesColumn].Left, 1.5, Columns[PiecesColumn].Width,
                                     TppCalcType::dcSum, Rt);
    pieces.SetName(QStringLiteral("ppDBCalcPieces"));
    pieces.SetResetGroup(&group);
    pieces.Font().Bold = true;

    TppBand& detail = r.Detail();
    detail.SetHeight(RowHeight + NoteHeight);
    detail.SetPrintHeight(TppPrintHeight::phDynamic);
    for (const TColumn& c : Columns) {
        const QString field = QString::fromLatin1(c.Field);
        TppDBText& t = detail.AddDBText(field, c.Left, 0, c.Width, c.Alignment);
        t.SetName(QStringLiteral("ppdbt") + field);
        if (field == QLatin1String("DateStamp"))
            t.OnGetText = [this](QString& AText) {
                const TField* date = FNotes->Client()->FindField(QStringLiteral("DateStamp"));
                AText = date && !date->IsNull() ? DateToStr(date->AsDateTime()) : QString();
            };
        else if (field == QLatin1String("PriceOverwrite"))
            t.SetDisplayFormat(priceFormat);
    }
    l.Note = &detail.AddDBMemo(QStringLiteral("Note"), Columns[1].Left, RowHeight, width - Columns[1].Left, NoteHeight);
    l.Note->SetName(QStringLiteral("ppDBMemoNote"));
    l.Note->SetStretch(true);
    detail.BeforePrint = [this] { FLayout->Note->SetVisible(cbTransactionNote->isChecked() && !Field("Note").trimmed().isEmpty()); };

    TppBand& footer = r.Footer();
    footer.SetHeight(RowHeight + 1);
    ListLayoutParts::AddPageCount(footer, width, 1);
}

void TDeleteTransactionNoteFormUnit::ApplyRunChoices()
{
    FReport->Footer().SetVisible(!IsExcelFormat() || THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport));
    // Without a page per value the group has no break: one heading and one sum for all.
    FLayout->Group->SetNewPage(sbPagePer->isChecked());
}
