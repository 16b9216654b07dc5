// The owner house letters, built once per window in code: the fixed-rate letter and the
// percentage letter (a page series per house with the owner's address, the rentals, the
// house's sums and a greeting with the hotel's name, page numbers restarting per house), the
// mixed letter that stacks the fixed-rate part above the percentage part, and the
// one-table statement per room of the total methods. A4 portrait in millimetres.
#include "Units/reports/economy/OwnerHouseForm1_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/reporting/SubReport.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/customers/HotelSMX.h"
#include "Units/economy/TransactionFX.h"
#include "Units/foundation/DateTimeKL.h"
#include "Units/gui/MiscSMX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

constexpr double FontSize = 10;
constexpr double BigFont = 14;
constexpr double AddressFont = 12;
constexpr double RowHeight = 5;
constexpr double LetterHeaderHeight = 62;
constexpr double AddressTop = 10;
constexpr double AddressHeight = 26;
constexpr double TitleTop = 40;
constexpr double HeadsTop = 50;
constexpr double FooterHeight = 6;
constexpr double GroupFooterHeight = 34;
constexpr double TotalHeaderHeight = 40;
constexpr double ColumnWidth = 24;
// The house's sums stand under its count text.
constexpr double SumsTop = 7;
constexpr auto Rt = TppTextAlignment::taRightJustified;
constexpr auto Ct = TppTextAlignment::taCentered;
const QString Day8Format = QStringLiteral("yyyyMMdd");
// The group of every letter: the house.
const QString HouseField = QStringLiteral("Number");

QString DateText(const QString& ADay8)
{
    const QDate day = QDate::fromString(ADay8.trimmed(), Day8Format);
    return day.isValid() ? DateToStr(DateTimeFromQDate(day)) : ADay8;
}

}   // namespace

struct TOwnerHouse1::TLayouts {
    std::unique_ptr<TppDBPipeline> Pipeline1, Pipeline2, MixedPipeline;
    std::unique_ptr<TClientDataSet> MixedRow;
    std::unique_ptr<TppReport> FixedRate, SplitPackage, Mixed, OwnerTotal;
    // What "Only totals" and the methods hide.
    std::vector<TppComponent*> FixedOnlyTotals, SplitOnlyTotals, SplitInvoice, SplitElectricity, SplitTotal;
    std::vector<TppBand*> DetailBands;
    std::vector<TppComponent*> ResTurnover;
    TppSubReport *SubFixed = nullptr, *SubSplit = nullptr;
    std::vector<TppTextComponent*> Amounts;
};

TOwnerHouse1::TOwnerHouse1(QWidget* AOwner, const QString& AReportName) : TStandardReportModulForm_W10(AOwner, AReportName)
{
    setObjectName(QStringLiteral("OwnerHouse1"));
    setWindowTitle(tr("Provision - Owner House"));
    CreateControls();
    CreateLayouts();
}

TOwnerHouse1::~TOwnerHouse1() = default;

QString TOwnerHouse1::MonthName(const QDate& ADay) { return LongMonthNames[std::size_t(ADay.month() - 1)]; }

QString TOwnerHouse1::FixedTitle(int ANumber, const QString& ARoomName) const
{
    const QDate from = QDateFromDateTime(GetFromDate());
    const QString name = ARoomName.trimmed().isEmpty() ? QString() : u'/' + ARoomName.trimmed();
    return S("Ejerafregning for hus ") + QString::number(ANumber) + name + S(" , ") + MonthName(from) + u' ' + QString::number(from.year());
}

QString TOwnerHouse1::SplitTitle(int ANumber, const QString& ARoomName, int AYear) const
{
    return S("Ejerafregning for hus ") + QString::number(ANumber) + u'/' + ARoomName.trimmed() + S(", ") +
           MonthName(QDateFromDateTime(GetFromDate())) + u' ' + QString::number(AYear);
}

QString TOwnerHouse1::CountText(int ACount, int ANumber, const QString& ARoomName, bool ASplit)
{
    const QString name = ARoomName.trimmed().isEmpty() ? QString() : u'/' + ARoomName.trimmed();
    return (ASplit ? S("I alt  ") : S("I alt ")) + QString::number(ACount) + S(" udlejninger på hus ") + QString::number(ANumber) + name;
}

QString TOwnerHouse1::HotelNameText() const { return THotelSMX::HotelName(SingleHotelNumber(), false); }

QStringList TOwnerHouse1::OwnerAddress(TDataSet& ATable)
{
    const auto text = [&](const char* AField) { return ATable.FieldByName(S(AField))->AsString().trimmed(); };
    QStringList lines;
    const QString first = text("Firstname"), last = text("lastName");
    lines << (first.isEmpty() ? last : first + u' ' + last);
    lines << text("Address1");
    for (const char* more : {"Address2", "Address3"})
        if (!text(more).isEmpty())
            lines << text(more);
    lines << text("Country") + S(" - ") + text("ZipCodeOverWrite") + u' ' + text("CityOverWrite");
    return lines;
}

QStringList TOwnerHouse1::AddressBlock(bool AFromSplit) const
{
    TClientDataSet* table = AFromSplit && Method() != TOwnerMethod::omFixedRate ? kbmMemTableSplit.get() : kbmMemTableFixed.get();
    if (!table || table->RecordCount() == 0)
        return {};
    QStringList lines = OwnerAddress(*table);
    // No owner in the percentage table: the fixed-rate table's owner of the house.
    if (table == kbmMemTableSplit.get() && lines.join(QString()).trimmed() == S("-") && kbmMemTableFixed
        && kbmMemTableFixed->RecordCount() > 0) {
        const int house = table->FieldByName(HouseField)->AsInteger();
        if (kbmMemTableFixed->Locate(S("number"), QList<Variant>{Variant(house)}))
            lines = OwnerAddress(*kbmMemTableFixed);
    }
    return lines;
}

QString TOwnerHouse1::StatusCriteriaText() const
{
    QString text = S("Status: ");
    for (QCheckBox* toggle : {cbConfirmed, cbTentativ, cbProvisional, cbGuaranteed, cbWaitingList, cbInHouse, cbOutOfHouse, cbXCancelled,
                              cbNoShow})
        if (toggle->isChecked())
            text += toggle->text().trimmed().left(11) + S(", ");
    text.chop(1);
    return text;
}

QString TOwnerHouse1::OwnerTotalTitle() const
{
    const TDateTime from = GetFromDate(), to = GetToDate();
    return DateOf(from) != DateOf(to) ? Format(tr("Owner Total on %0:s to %1:s"), {DateToStr(from), DateToStr(to)})
                                      : Format(tr("Owner Total on %s"), {DateToStr(from)});
}

void TOwnerHouse1::SumHouses()
{
    FFixedSums.clear();
    FSplitSums.clear();
    if (kbmMemTableFixed)
        for (kbmMemTableFixed->First(); !kbmMemTableFixed->Eof(); kbmMemTableFixed->Next()) {
            THouseSums& sums = FFixedSums[kbmMemTableFixed->FieldByName(S("number"))->AsInteger()];
            const TFixedSettlement s = SettleCurrentFixedRow();
            ++sums.Count;
            sums.Nights += s.Nights;
            sums.Weekdays += s.Weekdays;
            sums.WeekendDays += s.WeekendDays;
            sums.Electricity += double(s.Electricity);
            sums.Owner += double(s.OwnerAmount);
            sums.Total += double(s.Total);
        }
    if (kbmMemTableSplit)
        for (kbmMemTableSplit->First(); !kbmMemTableSplit->Eof(); kbmMemTableSplit->Next()) {
            THouseSums& sums = FSplitSums[kbmMemTableSplit->FieldByName(HouseField)->AsInteger()];
            ++sums.Count;
            sums.Electricity += kbmMemTableSplit->FieldByName(S("ELPrice"))->AsFloat();
            sums.Netto += kbmMemTableSplit->FieldByName(S("Netto"))->AsFloat();
            sums.Owner += kbmMemTableSplit->FieldByName(S("OwnerPortion"))->AsFloat();
            sums.Total = sums.Electricity + sums.Owner;
        }
    for (TClientDataSet* table : {kbmMemTableFixed.get(), kbmMemTableSplit.get()})
        if (table)
            table->First();
}

const TOwnerHouse1::THouseSums& TOwnerHouse1::FixedSums(int AHouse) const
{
    static const THouseSums none;
    const auto it = FFixedSums.find(AHouse);
    return it == FFixedSums.end() ? none : it->second;
}

const TOwnerHouse1::THouseSums& TOwnerHouse1::SplitSums(int AHouse) const
{
    static const THouseSums none;
    const auto it = FSplitSums.find(AHouse);
    return it == FSplitSums.end() ? none : it->second;
}

TppReport* TOwnerHouse1::ppReportFixedRate() const { return FLayouts->FixedRate.get(); }
TppReport* TOwnerHouse1::ppReportSplitPackage() const { return FLayouts->SplitPackage.get(); }
TppReport* TOwnerHouse1::ppReportMixed() const { return FLayouts->Mixed.get(); }
TppReport* TOwnerHouse1::ppReportOwnerTotal() const { return FLayouts->OwnerTotal.get(); }

namespace {

TppLabel& Text(TppContainer& AOwner, const char* AName, double ALeft, double ATop, double AWidth, std::function<QString()> AText,
               TppTextAlignment AAlign = TppTextAlignment::taLeftJustified)
{
    TppLabel& label = AOwner.AddLabel(QString(), ALeft, ATop, AWidth, AAlign);
    label.SetName(QString::fromLatin1(AName));
    label.OnGetText = [get = std::move(AText)](QString& AValue) { AValue = get(); };
    return label;
}

void Heads(TppBand& ABand, double ATop, const QStringList& AHeads, std::vector<TppLabel*>* AOut = nullptr)
{
    for (int i = 0; i < AHeads.size(); ++i) {
        TppLabel& head = ABand.AddLabel(AHeads.at(i), i * ColumnWidth, ATop, ColumnWidth, i < 2 ? TppTextAlignment::taLeftJustified : Rt);
        head.Font().Bold = true;
        // Two points under the letter's size: "Overnatninger" and "Samlet afregning" fit their columns.
        head.Font().Size = FontSize - 2;
        if (AOut)
            AOut->push_back(&head);
    }
}

}   // namespace

void TOwnerHouse1::BuildFixedPart(TppReport& AReport, bool AMixed)
{
    TLayouts& l = *FLayouts;
    const double width = AReport.PrintableWidth() > 0 ? AReport.PrintableWidth() : 195;
    TppGroup& house = AReport.AddGroup(S("number"));
    house.SetNewPage(true);
    house.SetResetPageNo(true);
    // The letter's head heads every page of the house: its group header, printed again on
    // each page, reads the house's own row (a page header prints before the first row).
    house.SetReprintOnSubsequentPage(true);
    TppBand& head = house.Header();
    head.SetHeight(LetterHeaderHeight);
    Text(head, "ppLabelDate", 0, 0, width, [] { return S("Dato : ") + DateToStr(Date()); }, Rt);
    TppMemo& address = head.AddMemo({}, 0, AddressTop, width / 2, AddressHeight);
    address.SetName(AMixed ? S("ppDBMemo4") : S("ppDBMemo2"));
    address.Font().Size = AddressFont;
    address.OnGetMemo = [this](QStringList& ALines) { ALines = AddressBlock(false); };
    TppLabel& title = Text(head, AMixed ? "ppLabel47" : "ppLabel4", 0, TitleTop, width, [this] {
        TClientDataSet& t = *kbmMemTableFixed;
        return FixedTitle(t.FieldByName(S("number"))->AsInteger(), t.FieldByName(S("RoomName"))->AsString());
    });
    title.Font().Size = BigFont;
    title.Font().Bold = true;
    head.AddHLine(0, HeadsTop - 1, width);
    std::vector<TppLabel*> heads;
    Heads(head, HeadsTop, {S("Ankomst dato"), S("Afrejse dato"), S("Overnatninger"), S("Hverdage"), S("Weekend"), S("El"), S("Ejerafregning"),
                           S("Samlet afregning")},
          &heads);
    head.AddHLine(0, HeadsTop + RowHeight, width);
    l.FixedOnlyTotals.push_back(heads.at(0));
    l.FixedOnlyTotals.push_back(heads.at(1));

    TppBand& detail = AReport.Detail();
    detail.SetHeight(RowHeight);
    l.DetailBands.push_back(&detail);
    detail.BeforePrint = [this] { FRow = SettleCurrentFixedRow(); };
    for (const auto& [field, left] : {std::pair{"ArrivalDate", 0.0}, std::pair{AMixed ? "DepartureDate" : "ReservationDepartureDate", ColumnWidth}}) {
        TppDBText& day = detail.AddDBText(S(field), left, 0, ColumnWidth);
        day.SetName(QString::fromLatin1(field));
        day.OnGetText = [](QString& AText) { AText = DateText(AText); };
    }
    Text(detail, AMixed ? "ppLabel56" : "ppLabel15", 2 * ColumnWidth, 0, ColumnWidth, [this] { return QString::number(FRow.Nights); }, Ct);
    Text(detail, AMixed ? "ppLabel57" : "ppLabel16", 3 * ColumnWidth, 0, ColumnWidth, [this] { return QString::number(FRow.Weekdays); }, Ct);
    Text(detail, AMixed ? "ppLabel58" : "ppLabel17", 4 * ColumnWidth, 0, ColumnWidth, [this] { return QString::number(FRow.WeekendDays); }, Ct);
    Text(detail, AMixed ? "ppVariable10" : "ppVariable7", 5 * ColumnWidth, 0, ColumnWidth, [this] { return Price(double(FRow.Electricity)); }, Rt);
    Text(detail, AMixed ? "ppVariable11" : "ppVariable9", 6 * ColumnWidth, 0, ColumnWidth, [this] { return Price(double(FRow.OwnerAmount)); }, Rt);
    Text(detail, AMixed ? "ppVariable12" : "ppVariable8", 7 * ColumnWidth, 0, ColumnWidth, [this] { return Price(double(FRow.Total)); }, Rt);

    TppBand& footer = house.Footer();
    footer.SetHeight(GroupFooterHeight);
    l.FixedOnlyTotals.push_back(&footer.AddHLine(0, 0.5, width));
    const auto sums = [this] { return FixedSums(kbmMemTableFixed->FieldByName(S("number"))->AsInteger()); };
    Text(footer, AMixed ? "ppLabel59" : "ppLabel1", 0, 1.5, width, [this, sums] {
        TClientDataSet& t = *kbmMemTableFixed;
        return CountText(sums().Count, t.FieldByName(S("number"))->AsInteger(), t.FieldByName(S("RoomName"))->AsString(), false);
    });
    Text(footer, AMixed ? "ppVariable13" : "ppVariable1", 2 * ColumnWidth, SumsTop, ColumnWidth, [sums] { return QString::number(sums().Nights); }, Ct);
    Text(footer, AMixed ? "ppVariable14" : "ppVariable2", 3 * ColumnWidth, SumsTop, ColumnWidth, [sums] { return QString::number(sums().Weekdays); }, Ct);
    Text(footer, AMixed ? "ppVariable15" : "ppVariable3", 4 * ColumnWidth, SumsTop, ColumnWidth, [sums] { return QString::number(sums().WeekendDays); }, Ct);
    Text(footer, AMixed ? "ppVariable16" : "ppVariable4", 5 * ColumnWidth, SumsTop, ColumnWidth, [this, sums] { return Price(sums().Electricity); }, Rt);
    Text(footer, AMixed ? "ppVariable17" : "ppVariable5", 6 * ColumnWidth, SumsTop, ColumnWidth, [this, sums] { return Price(sums().Owner); }, Rt);
    Text(footer, AMixed ? "ppVariable18" : "ppVariable6", 7 * ColumnWidth, SumsTop, ColumnWidth, [this, sums] { return Price(sums().Total); }, Rt);
    TppLabel& greeting = footer.AddLabel(S("Med venlig hilsen"), 0, 16, width);
    greeting.Font().Size = BigFont;
    TppLabel& hotel = Text(footer, AMixed ? "ppLabel61" : "ppLabel22", 0, 24, width, [this] { return HotelNameText(); });
    hotel.Font().Size = BigFont;
}

void TOwnerHouse1::BuildSplitPart(TppReport& AReport, bool AMixed)
{
    TLayouts& l = *FLayouts;
    const double width = AReport.PrintableWidth() > 0 ? AReport.PrintableWidth() : 195;
    constexpr double Column = 21.5;
    TppGroup& house = AReport.AddGroup(HouseField);
    house.SetNewPage(true);
    house.SetResetPageNo(true);
    house.SetReprintOnSubsequentPage(true);
    TppBand& head = house.Header();
    head.SetHeight(LetterHeaderHeight);
    TppMemo& address = head.AddMemo({}, 0, AddressTop, width / 2, AddressHeight);
    address.SetName(AMixed ? S("ppDBMemo1") : S("ppDBMemo3"));
    address.Font().Size = AddressFont;
    address.OnGetMemo = [this](QStringList& ALines) { ALines = AddressBlock(true); };
    TppLabel& title = Text(head, AMixed ? "ppLabel37" : "ppLabel26", 0, TitleTop, width, [this] {
        TClientDataSet& t = *kbmMemTableSplit;
        return SplitTitle(t.FieldByName(HouseField)->AsInteger(), t.FieldByName(S("RoomName"))->AsString(),
                          t.FieldByName(S("RoomLineYearNumber"))->AsInteger());
    });
    title.Font().Size = BigFont;
    title.Font().Bold = true;
    head.AddHLine(0, HeadsTop - 1, width);
    const QStringList captions{S("Ankomst dato"), S("Afrejse dato"), S(" Ref. number"), S(" Faktura nr."), S("El"), S(" Netto pris"),
                               S("Percentage"), S("Ejer del"), S("Ialt")};
    std::vector<TppLabel*> heads;
    for (int i = 0; i < captions.size(); ++i) {
        TppLabel& h = head.AddLabel(captions.at(i), i * Column, HeadsTop, Column, i < 4 ? TppTextAlignment::taLeftJustified : Rt);
        h.Font().Bold = true;
        heads.push_back(&h);
    }
    head.AddHLine(0, HeadsTop + RowHeight, width);
    for (int i : {0, 1, 2, 3})
        l.SplitOnlyTotals.push_back(heads.at(std::size_t(i)));
    l.SplitInvoice.push_back(heads.at(3));
    l.SplitElectricity.push_back(heads.at(4));
    l.SplitTotal.push_back(heads.at(8));

    TppBand& detail = AReport.Detail();
    detail.SetHeight(RowHeight);
    l.DetailBands.push_back(&detail);
    const auto field = [this](const char* AField) { return kbmMemTableSplit->FieldByName(S(AField)); };
    for (const auto& [name, left] : {std::pair{"ArrivalDate", 0.0}, std::pair{"DepartureDate", Column}})
        detail.AddDBText(S(name), left, 0, Column).SetName(QString::fromLatin1(name));
    Text(detail, "ppDBText15", 2 * Column, 0, Column, [field] {
        const QString guest = field("GuestNumber")->AsString();
        return guest == S("0") ? field("ReferenceNumber")->AsString() : field("ReferenceNumber")->AsString() + u'/' + guest;
    });
    TppDBText& invoice = detail.AddDBText(S("INVOICEBILLNUMBER"), 3 * Column, 0, Column);
    invoice.SetName(S("INVOICEBILLNUMBER"));
    l.SplitInvoice.push_back(&invoice);
    TppLabel& el = Text(detail, "ELPrice", 4 * Column, 0, Column, [this, field] { return Price(field("ELPrice")->AsFloat()); }, Rt);
    l.SplitElectricity.push_back(&el);
    Text(detail, "Netto", 5 * Column, 0, Column, [this, field] { return Price(field("Netto")->AsFloat()); }, Rt);
    Text(detail, "ppDBText14", 6 * Column, 0, Column, [field] { return field("Percent")->AsString() + S(" %"); }, Rt);
    Text(detail, AMixed ? "ppDBText24" : "OwnerPortion", 7 * Column, 0, Column, [this, field] { return Price(field("OwnerPortion")->AsFloat()); }, Rt);
    TppLabel& total = Text(detail, AMixed ? "ppDBText25" : "ppDBTotal", 8 * Column, 0, Column,
                           [this, field] { return Price(field("OwnerPortion")->AsFloat() + field("ELPrice")->AsFloat()); }, Rt);
    l.SplitTotal.push_back(&total);

    TppBand& footer = house.Footer();
    footer.SetHeight(GroupFooterHeight);
    l.SplitOnlyTotals.push_back(&footer.AddHLine(0, 0.5, width));
    const auto sums = [this] { return SplitSums(kbmMemTableSplit->FieldByName(HouseField)->AsInteger()); };
    Text(footer, AMixed ? "ppLabel43" : "ppLabel28", 0, 1.5, width, [this, sums, field] {
        return CountText(sums().Count, field("Number")->AsInteger(), field("RoomName")->AsString(), true);
    });
    TppLabel& elSum = Text(footer, "ppDBCalcEl", 4 * Column, SumsTop, Column, [this, sums] { return Price(sums().Electricity); }, Rt);
    l.SplitElectricity.push_back(&elSum);
    Text(footer, "ppDBCalcNetto", 5 * Column, SumsTop, Column, [this, sums] { return Price(sums().Netto); }, Rt);
    Text(footer, "ppDBCalcOwner", 7 * Column, SumsTop, Column, [this, sums] { return Price(sums().Owner); }, Rt);
    TppLabel& totalSum = Text(footer, AMixed ? "ppDBCalc6" : "ppDBCalc2", 8 * Column, SumsTop, Column, [this, sums] { return Price(sums().Total); }, Rt);
    l.SplitTotal.push_back(&totalSum);
    TppLabel& greeting = footer.AddLabel(S("Med venlig hilsen"), 0, 16, width);
    greeting.Font().Size = BigFont;
    TppLabel& hotel = Text(footer, AMixed ? "ppLabel45" : "ppLabel29", 0, 24, width, [this] { return HotelNameText(); });
    hotel.Font().Size = BigFont;
}

QString TOwnerHouse1::Price(double AValue) const { return FormatFloat(TMiscSMX::PriceDisplayFormat(), AValue); }

void TOwnerHouse1::CreateLayouts()
{
    FLayouts = std::make_unique<TLayouts>();
    TLayouts& l = *FLayouts;
    l.Pipeline1 = std::make_unique<TppDBPipeline>(nullptr, S("ppDBPipeline1"));
    l.Pipeline2 = std::make_unique<TppDBPipeline>(nullptr, S("ppDBPipeline2"));
    const auto letter = [](std::unique_ptr<TppReport>& AReport, const char* AName, TppDBPipeline* APipeline) -> TppReport& {
        AReport = std::make_unique<TppReport>();
        TppReport& r = *AReport;
        r.SetName(QString::fromLatin1(AName));
        r.SetDataPipeline(APipeline);
        r.SetPaperSize(TppPaperSize::A4);
        r.SetOrientation(TppOrientation::poPortrait);
        TppFont font;
        font.Size = FontSize;
        r.SetDefaultFont(font);
        // "Page n of m" needs the second pass.
        r.OnStartFirstPass = r.OnStartSecondPass = [] {};
        return r;
    };
    const auto pageFooter = [](TppReport& AReport) {
        TppBand& footer = AReport.Footer();
        footer.SetHeight(FooterHeight);
        TppSystemVariable& page = footer.AddSystemVariable(TppSysVarType::vtPageNoDesc, 0, 1, AReport.PrintableWidth(), Rt);
        page.SetName(S("ppSystemVariable1"));
    };

    TppReport& fixed = letter(l.FixedRate, "ppReportFixedRate", l.Pipeline1.get());
    fixed.SetMargins(7.9, 12.7, 7.9, 7.54);
    BuildFixedPart(fixed, false);
    pageFooter(fixed);

    TppReport& split = letter(l.SplitPackage, "ppReportSplitPackage", l.Pipeline2.get());
    split.SetMargins(6.35, 6.35, 6.35, 6.35);
    BuildSplitPart(split, false);
    pageFooter(split);

    // The mixed letter: one detail row holding the two parts.
    l.MixedRow = std::make_unique<TClientDataSet>();
    l.MixedRow->FieldDefs().Add(S("Part"), TFieldType::ftInteger);
    l.MixedRow->CreateDataSet();
    l.MixedRow->Append();
    l.MixedRow->FieldByName(S("Part"))->SetAsInteger(1);
    l.MixedRow->Post();
    l.MixedPipeline = std::make_unique<TppDBPipeline>(l.MixedRow.get(), S("ppDBPipelineMixed"));
    TppReport& mixed = letter(l.Mixed, "ppReportMixed", l.MixedPipeline.get());
    mixed.SetMargins(6.35, 6.35, 6.35, 6.35);
    mixed.Header().SetHeight(0);
    mixed.Detail().SetHeight(1);
    l.SubFixed = &mixed.Detail().AddSubReport(0, 0, mixed.PrintableWidth());
    l.SubFixed->SetName(S("ppSubReportFixed"));
    l.SubFixed->Report().SetDataPipeline(l.Pipeline1.get());
    BuildFixedPart(l.SubFixed->Report(), true);
    l.SubSplit = &mixed.Detail().AddSubReport(0, 0.5, mixed.PrintableWidth());
    l.SubSplit->SetName(S("ppSubReportSplit"));
    l.SubSplit->SetNewPage(true);
    l.SubSplit->Report().SetDataPipeline(l.Pipeline2.get());
    BuildSplitPart(l.SubSplit->Report(), true);
    pageFooter(mixed);

    // The statement per room.
    TppReport& total = letter(l.OwnerTotal, "ppReportOwnerTotal", l.Pipeline1.get());
    total.SetMargins(6.35, 6.35, 6.35, 6.35);
    const double width = total.PrintableWidth();
    constexpr double Column = 21.5;
    TppBand& header = total.Header();
    header.SetHeight(TotalHeaderHeight);
    constexpr double InfoWidth = 60;
    TppLabel& criteria = Text(header, "pplblOwnerTotalCriteria1", 0, 0, width - InfoWidth, [this] { return StatusCriteriaText(); });
    criteria.Font().Color = Qt::gray;
    criteria.Font().Size = 8;
    TppLabel& hotel = Text(header, "pplblOwnerTotalHotelName", width - InfoWidth, 0, InfoWidth, [this] { return GetHotelNameString(rcblHotel); }, Rt);
    hotel.Font().Size = 8;
    TppLabel& system = Text(header, "pplblOwnerTotalSystemInfo", width - InfoWidth, 4, InfoWidth, [] { return GetSystemInfoText(); }, Rt);
    system.Font().Size = 8;
    header.AddHLine(0, 9, width);
    TppLabel& title = Text(header, "ppLabelOwnerTotalTitle", 0, 12, width, [this] { return OwnerTotalTitle(); }, Ct);
    title.Font().Size = BigFont;
    title.Font().Bold = true;
    header.AddHLine(0, 20, width);
    header.AddHLine(0, 21, width);
    const QStringList heads{S("Room"), S("Owner part"), S("Percent"), S("Owner part\nafter split"), S("Electricity"), S("Cleaning"),
                            S("Additional"), S("Total"), S("Res. turnover")};
    for (int i = 0; i < heads.size(); ++i) {
        TppMemo& head = header.AddMemo(heads.at(i).split(u'\n'), i * Column, 24, Column, 2 * RowHeight);
        head.Font().Bold = true;
        head.SetAlignment(i == 0 ? TppTextAlignment::taLeftJustified : Rt);
        if (i == heads.size() - 1)
            l.ResTurnover.push_back(&head);
    }
    const QStringList fields{S("RoomNumber"), S("ReservationPrice"), S("OwnerPercent"), S("NettoPrice"), S("ElectricityPrice"),
                             S("CleaningPrice"), S("AdditionalPrice"), S("TotalPrice"), S("ResTurnover")};
    TppBand& detail = total.Detail();
    detail.SetHeight(RowHeight);
    TppBand& summary = total.Summary();
    summary.SetHeight(2 * RowHeight);
    summary.AddHLine(0, 0.5, width);
    summary.AddLabel(S("Total:"), 0, 1.5, Column).Font().Bold = true;
    for (int i = 0; i < fields.size(); ++i) {
        TppDBText& cell = detail.AddDBText(fields.at(i), i * Column, 0, Column, i == 0 ? TppTextAlignment::taLeftJustified : Rt);
        cell.SetName(S("ppDBText") + fields.at(i));
        if (i > 0) {
            cell.SetBlankWhenZero(true);
            l.Amounts.push_back(&cell);
        }
        if (i > 0 && fields.at(i) != S("OwnerPercent")) {
            TppDBCalc& sum = summary.AddDBCalc(fields.at(i), i * Column, 1.5, Column);
            sum.SetName(S("ppDBCalc") + fields.at(i));
            l.Amounts.push_back(&sum);
            if (i == fields.size() - 1)
                l.ResTurnover.push_back(&sum);
        }
        if (i == fields.size() - 1)
            l.ResTurnover.push_back(&cell);
    }
    TppBand& footer = total.Footer();
    footer.SetHeight(FooterHeight);
    footer.AddHLine(0, 0.5, width);
    Text(footer, "pplblOwnerTotalPage", 0, 1.5, width, [&total] {
        return Format(tr("Page %0:s of %1:s"), {QString::number(total.PageNo()), QString::number(total.PageCount())});
    }, Rt);
}

TppReport* TOwnerHouse1::ChooseLayout()
{
    TLayouts& l = *FLayouts;
    const bool onlyTotals = cbShowOnlyTotals->isChecked();
    const QString format = TMiscSMX::PriceDisplayFormat();
    for (TppTextComponent* amount : l.Amounts)
        amount->SetDisplayFormat(format);
    for (TppComponent* c : l.ResTurnover)
        c->SetVisible(cbIncOwnerTotalResTurnover->isChecked());
    for (TppBand* band : l.DetailBands)
        band->SetVisible(!onlyTotals);
    for (const auto& list : {l.FixedOnlyTotals, l.SplitOnlyTotals})
        for (TppComponent* c : list)
            c->SetVisible(!onlyTotals);
    const bool percentage = Method() == TOwnerMethod::omPercentage;
    for (const auto& list : {l.SplitInvoice, l.SplitElectricity, l.SplitTotal})
        for (TppComponent* c : list)
            c->SetVisible(!percentage);
    for (TppComponent* c : l.SplitInvoice)
        c->SetVisible(!percentage && !onlyTotals);
    l.Pipeline1->SetDataSet(Method() == TOwnerMethod::omTotal || Method() == TOwnerMethod::omTotalSplit
                                ? static_cast<TDataSet*>(TotalOwnerCL.get())
                                : static_cast<TDataSet*>(kbmMemTableFixed.get()));
    l.Pipeline2->SetDataSet(kbmMemTableSplit.get());
    SumHouses();
    TppReport* report = nullptr;
    switch (Method()) {
    case TOwnerMethod::omFixedRate:
        report = l.FixedRate.get();
        break;
    case TOwnerMethod::omSplitPackage:
    case TOwnerMethod::omPercentage:
        report = l.SplitPackage.get();
        break;
    case TOwnerMethod::omMixed:
        l.SubFixed->SetVisible(kbmMemTableFixed && kbmMemTableFixed->RecordCount() > 0);
        l.SubSplit->SetVisible(kbmMemTableSplit && kbmMemTableSplit->RecordCount() > 0);
        // The percentage part starts its own page only after a fixed-rate part.
        l.SubSplit->SetNewPage(l.SubFixed->Visible());
        report = l.Mixed.get();
        break;
    case TOwnerMethod::omTotal:
    case TOwnerMethod::omTotalSplit:
        report = l.OwnerTotal.get();
        break;
    }
    report->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    return report;
}
