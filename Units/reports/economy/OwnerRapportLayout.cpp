// The owner statement letters, built once per window in code. The owner letter: a page
// series per house (page numbers restarting) with the owner's address, the expected
// reservations of the period and, when asked, the earlier ones found by their postings, each
// with its count and sums, this year's payout with its setting, and the greeting with the
// house's hotel. The year statement: a page series per owner with the postings, the owner's
// total and the totals per ware. A4 portrait in millimetres.
#include "Units/reports/economy/OwnerRapport_W10.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/reporting/SubReport.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/customers/CountryFX.h"
#include "Units/customers/CustomerFX.h"
#include "Units/customers/HotelSMX.h"
#include "Units/data/BaseX.h"
#include "Units/economy/TransactionFX.h"
#include "Units/foundation/ReservationKL.h"
#include "Units/gui/MiscSMX.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

constexpr double FontSize = 10;
constexpr double BigFont = 14;
constexpr double AddressFont = 12;
constexpr double SmallFont = 8;
constexpr double RowHeight = 5;
constexpr double LetterHeaderHeight = 44;
constexpr double AddressTop = 8;
constexpr double AddressHeight = 30;
constexpr double SectionHeaderHeight = 16;
constexpr double SectionFooterHeight = 12;
constexpr double GreetingHeight = 34;
constexpr double FooterHeight = 6;
constexpr double Column = 23.5;
constexpr auto Rt = TppTextAlignment::taRightJustified;
const QString StatementAmountFormat = QStringLiteral("###,##0.00");
const QString PayoutFormat = QStringLiteral("##,##0.00");
const QString Day8Format = QStringLiteral("yyyyMMdd");

QString DateText(const QString& ADay8)
{
    const QDate day = QDate::fromString(ADay8.trimmed(), Day8Format);
    return day.isValid() ? day.toString(S("dd-MM-yyyy")) : ADay8;
}

TppLabel& Text(TppContainer& AOwner, const char* AName, double ALeft, double ATop, double AWidth, std::function<QString()> AText,
               TppTextAlignment AAlign = TppTextAlignment::taLeftJustified)
{
    TppLabel& label = AOwner.AddLabel(QString(), ALeft, ATop, AWidth, AAlign);
    label.SetName(QString::fromLatin1(AName));
    label.OnGetText = [get = std::move(AText)](QString& AValue) { AValue = get(); };
    return label;
}

TppReport& Letter(std::unique_ptr<TppReport>& AReport, const char* AName, TppDBPipeline* APipeline)
{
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
}

void PageFooter(TppReport& AReport)
{
    TppBand& footer = AReport.Footer();
    footer.SetHeight(FooterHeight);
    TppSystemVariable& page = footer.AddSystemVariable(TppSysVarType::vtPageNoDesc, 0, 1, AReport.PrintableWidth(), Rt);
    page.SetName(S("ppSystemVariable1"));
}

QString Field(TDataSet* ARows, const char* AName)
{
    TField* field = ARows ? ARows->FindField(QString::fromLatin1(AName)) : nullptr;
    return field ? field->AsString().trimmed() : QString();
}

}   // namespace

struct TfrmOwnerRapport::TLayouts {
    std::unique_ptr<TppDBPipeline> Customer, FutureRes, OldRes, Statement, StatementTotal;
    std::unique_ptr<TppReport> Owner, YearStatement;
    TppSubReport *SubFutureRes = nullptr, *SubOldRes = nullptr;
    std::vector<TppComponent*> MasterOnly, OnlyTotalsHidden, StatusColumn, CreatedColumn, PayoutLine, StatementOnlyTotalsHidden;
    std::vector<TppBand*> FutureDetail, StatementDetail;
    std::vector<TppTextComponent*> PriceAmounts;
    TppSubReport* StatementTotals = nullptr;
    TppLabel* TextHead = nullptr;
};

TfrmOwnerRapport::TfrmOwnerRapport(QWidget* AOwner, const QString& AReportName, TSubReportType AReportType)
    : TStandardReportModulForm_W10(AOwner, AReportName), FReportType(AReportType)
{
    setObjectName(S("frmOwnerRapport"));
    CreateControls();
    CreateLayouts();
}

TfrmOwnerRapport::~TfrmOwnerRapport() = default;

TppReport* TfrmOwnerRapport::ppReportOwner() const { return FLayouts->Owner.get(); }
TppReport* TfrmOwnerRapport::ppReportOwnerYearStatement() const { return FLayouts->YearStatement.get(); }

QString TfrmOwnerRapport::FutureTitle() const
{
    const QString format = S("dd-MM-yyyy");
    return (cbOnlyOwnerStay->isChecked() ? S("Ejerspærringer") : S("Forventede reservationer")) + S(" for perioden ") +
           QDateFromDateTime(FFromDate).toString(format) + S(" til ") + QDateFromDateTime(FToDate).toString(format);
}

QString TfrmOwnerRapport::CountText(int ACount, int ARoom, bool AEarlier)
{
    return S("I alt ") + QString::number(ACount) + (AEarlier ? S(" tidligere udlejninger på hus ") : S(" udlejninger på hus ")) +
           QString::number(ARoom);
}

QString TfrmOwnerRapport::HeadlineText() const
{
    const QString format = S("dd.MM.yyyy");
    return S("Opgørelse for perioden ") + QDateFromDateTime(FFromDate).toString(format) + S(" - ") +
           QDateFromDateTime(FToDate).toString(format);
}

QStringList TfrmOwnerRapport::OwnerAddress(bool AStatement) const
{
    TDataSet* rows = AStatement ? (YearStatementFX ? YearStatementFX->ActiveDataset() : nullptr)
                                : (CustomerFX ? CustomerFX->ActiveDataset() : nullptr);
    if (!rows || rows->IsEmpty())
        return {};
    QStringList lines;
    const QString first = Field(rows, "FirstName"), last = Field(rows, "LastName");
    lines << (first.isEmpty() ? last : first + u' ' + last);
    lines << Field(rows, "Address1");
    for (const char* more : {"Address2", "Address3"})
        if (!Field(rows, more).isEmpty())
            lines << Field(rows, more);
    QString country;
    if (AStatement) {
        country = Field(rows, "CountryCode");
    } else if (const int number = Field(rows, "CountryNumber").toInt(); number > 0) {
        country = TCountryFX::CountryCode(number).trimmed();
    }
    lines << (country.isEmpty() ? QString() : country + S(" - ")) + Field(rows, "ZipCodeOverWrite") + u' ' + Field(rows, "CityOverWrite");
    return lines;
}

QString TfrmOwnerRapport::HotelNameText(bool AStatement) const
{
    int hotel = 0;
    if (AStatement) {
        hotel = Field(YearStatementFX ? YearStatementFX->ActiveDataset() : nullptr, "HotelNumber").toInt();
    } else if (const int key = Field(CustomerFX ? CustomerFX->ActiveDataset() : nullptr, "RoomNumberKey").toInt(); key > 0) {
        hotel = TRoomFX::GetHotelNumber(key);
    }
    const QString name = hotel > 0 ? THotelSMX::HotelName(hotel, false).trimmed() : QString();
    return name.isEmpty() ? THotelSetupTX::Setting(TSetting::hsHotelName) : name;
}

QString TfrmOwnerRapport::TotalPayoutText() const
{
    TDataSet* owner = CustomerFX ? CustomerFX->ActiveDataset() : nullptr;
    const int house = Field(owner, "Number").toInt();
    // The house's own hotel: another hotel's house of the same number was not paid here.
    const int key = Field(owner, "RoomNumberKey").toInt();
    const int roomHotel = key > 0 ? TRoomFX::GetHotelNumber(key) : 0;
    const int hotel = roomHotel > 0 ? roomHotel : SingleHotelNumber();
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    const Currency paid = TTransactionFX::GetOwnerTotalPayout(TXState::GetDefaultState(), house, DateTimeFromQDate(QDate(today.year(), 1, 1)),
                                                              DateTimeFromQDate(QDate(today.year(), 12, 31)), hotel);
    return FormatFloat(PayoutFormat, double(paid));
}

QString TfrmOwnerRapport::StatusName(int AStatus)
{
    return AStatus >= 0 && AStatus < int(ReservationStatusTexts.size()) ? ReservationStatusTexts[std::size_t(AStatus)] : QString::number(AStatus);
}

void TfrmOwnerRapport::CreateLayouts()
{
    FLayouts = std::make_unique<TLayouts>();
    TLayouts& l = *FLayouts;
    l.Customer = std::make_unique<TppDBPipeline>(nullptr, S("ppDBPipelineCustomer"));
    l.FutureRes = std::make_unique<TppDBPipeline>(nullptr, S("ppDBPipelineFutureRes"));
    l.OldRes = std::make_unique<TppDBPipeline>(nullptr, S("ppDBPipelineOldRes"));
    l.Statement = std::make_unique<TppDBPipeline>(nullptr, S("ppDBPipelineYearStatement"));
    l.StatementTotal = std::make_unique<TppDBPipeline>(nullptr, S("ppDBPipelineYearStatementTotal"));
    // Each house's reservations, and each owner's and room's totals; a house by its room's key,
    // as every hotel numbers its rooms alike.
    l.FutureRes->SetMasterPipeline(l.Customer.get(), S("RoomNumberKey=RoomNumberKey"));
    l.OldRes->SetMasterPipeline(l.Customer.get(), S("RoomNumberKey=RoomNumberKey"));
    l.StatementTotal->SetMasterPipeline(l.Statement.get(), S("RoomNumberKey=RoomNumberKey;CustomerNumber=CustomerNumber"));

    // --- the owner letter
    TppReport& owner = Letter(l.Owner, "ppReportOwner", l.Customer.get());
    owner.SetMargins(7.9, 12.7, 7.9, 12.7);
    const double width = owner.PrintableWidth();
    TppGroup& house = owner.AddGroup(S("RoomNumberKey"));
    house.SetNewPage(true);
    house.SetResetPageNo(true);
    house.SetReprintOnSubsequentPage(true);
    TppBand& head = house.Header();
    head.SetHeight(LetterHeaderHeight);
    Text(head, "ppLabelDate", 0, 0, width, [] { return S("Dato : ") + DateToStr(Date()); }, Rt);
    TppDBText& number = head.AddDBText(S("Number"), 0, 0, 20);
    number.SetName(S("ppDBCustomerNumber"));
    number.Font().Size = SmallFont;
    l.MasterOnly.push_back(&number);
    TppMemo& address = head.AddMemo({}, 0, AddressTop, width / 2, AddressHeight);
    address.SetName(S("ppDBMemo2"));
    address.Font().Size = AddressFont;
    address.OnGetMemo = [this](QStringList& ALines) { ALines = OwnerAddress(false); };

    // The two reservation sections, one below the other.
    const auto section = [&](bool AEarlier) -> TppSubReport& {
        TppSubReport& sub = owner.Detail().AddSubReport(0, AEarlier ? 0.5 : 0, width);
        sub.SetName(AEarlier ? S("SubReportOldRes") : S("SubReportFutureRes"));
        TppReport& r = sub.Report();
        r.SetDataPipeline(AEarlier ? l.OldRes.get() : l.FutureRes.get());
        TppGroup& room = r.AddGroup(S("RoomNumber"));
        room.SetKeepTogether(true);
        TppBand& h = room.Header();
        h.SetHeight(SectionHeaderHeight);
        TppLabel& title = Text(h, AEarlier ? "ppLabelOldReservation" : "ppLabelFutureRes", 0, 1, width, [this] { return FutureTitle(); });
        title.Font().Size = BigFont;
        QStringList heads{S("Ankomst dato"), S("Afrejse dato"), S("Reference")};
        if (!AEarlier)
            heads << S("Reservationsdato");
        heads << S("Produktpris") << S("Rengøring");
        if (!AEarlier)
            heads << S("Status");
        heads << S("Ejerafregning");
        for (int i = 0; i < heads.size(); ++i) {
            TppLabel& label = h.AddLabel(heads.at(i), i * Column, 9, Column, i < 4 ? TppTextAlignment::taLeftJustified : Rt);
            label.Font().Bold = true;
            const QString caption = heads.at(i);
            if (!AEarlier && (caption == S("Ankomst dato") || caption == S("Afrejse dato") || caption == S("Reference") || caption == S("Rengøring")))
                l.OnlyTotalsHidden.push_back(&label);
            if (caption == S("Status"))
                l.StatusColumn.push_back(&label);
            if (caption == S("Reservationsdato"))
                l.CreatedColumn.push_back(&label);
        }
        h.AddHLine(0, 14.5, width);
        TppBand& d = r.Detail();
        d.SetHeight(RowHeight);
        if (!AEarlier)
            l.FutureDetail.push_back(&d);
        int column = 0;
        for (const char* day : {"ReservationArrival", "ReservationDeparture"}) {
            TppDBText& t = d.AddDBText(S(day), column++ * Column, 0, Column);
            t.SetName(QString::fromLatin1(day));
            t.OnGetText = [](QString& AText) { AText = DateText(AText); };
        }
        d.AddDBText(S("ReferenceNumber"), column++ * Column, 0, Column).SetName(S("ReferenceNumber"));
        if (!AEarlier) {
            TppDBText& created = d.AddDBText(S("CreatedDate"), column++ * Column, 0, Column);
            created.SetName(S("CreatedDate"));
            created.SetDisplayFormat(S("dd-mm-yyyy"));
            l.CreatedColumn.push_back(&created);
        }
        std::vector<std::pair<const char*, double>> sums;
        for (const char* amount : {"TotalPrice", "CleaningPrice"}) {
            TppDBText& t = d.AddDBText(S(amount), column * Column, 0, Column, Rt);
            t.SetName(QString::fromLatin1(amount));
            l.PriceAmounts.push_back(&t);
            sums.emplace_back(amount, column++ * Column);
        }
        if (!AEarlier) {
            TppDBText& status = d.AddDBText(S("ReservationStatus"), column++ * Column, 0, Column, Rt);
            status.SetName(S("ppDBTextReservationStatus"));
            status.OnGetText = [](QString& AText) { AText = StatusName(AText.toInt()); };
            l.StatusColumn.push_back(&status);
        }
        TppDBText& netto = d.AddDBText(S("NettoPrice"), column * Column, 0, Column, Rt);
        netto.SetName(S("NettoPrice"));
        l.PriceAmounts.push_back(&netto);
        sums.emplace_back("NettoPrice", column * Column);

        TppBand& f = room.Footer();
        f.SetHeight(SectionFooterHeight);
        TppLine& line = f.AddHLine(0, 0.5, width);
        if (!AEarlier)
            l.OnlyTotalsHidden.push_back(&line);
        TppDBCalc& count = f.AddDBCalc(S("ReferenceNumber"), 0, 1.5, width / 2, TppCalcType::dcCount, TppTextAlignment::taLeftJustified);
        count.SetName(AEarlier ? S("ppDBCalc2") : S("ppDBCalcReservations"));
        count.SetResetGroup(&room);
        TppDBPipeline* pipeline = AEarlier ? l.OldRes.get() : l.FutureRes.get();
        count.OnGetText = [pipeline, AEarlier](QString& AText) {
            TDataSet* rows = pipeline->DataSet();
            AText = CountText(AText.toInt(), Field(rows, "RoomNumber").toInt(), AEarlier);
        };
        for (const auto& [field, left] : sums) {
            TppDBCalc& sum = f.AddDBCalc(S(field), left, 6.5, Column);
            sum.SetResetGroup(&room);
            l.PriceAmounts.push_back(&sum);
        }
        return sub;
    };
    l.SubFutureRes = &section(false);
    l.SubOldRes = &section(true);

    TppBand& greeting = house.Footer();
    greeting.SetHeight(GreetingHeight);
    TppLabel& paidCaption = greeting.AddLabel(S("Udbetalt indeværende kalenderår:"), 0, 2, width / 2);
    paidCaption.SetName(S("ppLabelTotalPayout"));
    TppLabel& paid = Text(greeting, "pplblTotalPayout", width / 2, 2, Column, [this] { return TotalPayoutText(); }, Rt);
    l.PayoutLine = {&paidCaption, &paid};
    TppLabel& regards = greeting.AddLabel(S("Med venlig hilsen"), 0, 10, width);
    regards.Font().Size = BigFont;
    TppLabel& hotel = Text(greeting, "ppLabelHotelName", 0, 17, width, [this] { return HotelNameText(false); });
    hotel.Font().Size = BigFont;
    TppLabel& closing = greeting.AddLabel(S("Reservationer efter dags dato er kun forventede udlejninger."), 0, 25, width);
    closing.Font().Size = AddressFont;
    PageFooter(owner);

    // --- the year statement
    TppReport& statement = Letter(l.YearStatement, "ppReportOwnerYearStatement", l.Statement.get());
    statement.SetMargins(21.5, 30.7, 18, 12.7);
    const double sWidth = statement.PrintableWidth();
    TppGroup& customer = statement.AddGroup(S("CustomerNumber"));
    customer.SetNewPage(true);
    customer.SetResetPageNo(true);
    customer.SetReprintOnSubsequentPage(true);
    TppBand& sHead = customer.Header();
    sHead.SetHeight(LetterHeaderHeight + 8);
    Text(sHead, "ppLabelStatementDate", 0, 0, sWidth, [] { return S("Dato : ") + DateToStr(Date()); }, Rt);
    TppDBText& customerNumber = sHead.AddDBText(S("CustomerNumber"), 0, 0, 20);
    customerNumber.SetName(S("ppdbtCustomerNumber"));
    customerNumber.Font().Size = SmallFont;
    l.MasterOnly.push_back(&customerNumber);
    TppMemo& sAddress = sHead.AddMemo({}, 0, AddressTop, sWidth / 2, AddressHeight);
    sAddress.SetName(S("ppdbMemoCustomer"));
    sAddress.Font().Size = AddressFont;
    sAddress.OnGetMemo = [this](QStringList& ALines) { ALines = OwnerAddress(true); };
    TppLabel& headline = Text(sHead, "pplblHeadline", 0, LetterHeaderHeight - 4, sWidth, [this] { return HeadlineText(); });
    headline.Font().Bold = true;
    TppLabel& dateHead = sHead.AddLabel(S("Dato"), 0, LetterHeaderHeight + 2, 30);
    l.TextHead = &sHead.AddLabel(S("Tekst"), 33.602, LetterHeaderHeight + 2, 100);
    TppLabel& amountHead = sHead.AddLabel(S("Beløb"), sWidth - 30, LetterHeaderHeight + 2, 30, Rt);
    for (TppLabel* h : {&dateHead, l.TextHead, &amountHead})
        h->Font().Bold = true;
    l.StatementOnlyTotalsHidden.push_back(&dateHead);
    sHead.AddHLine(0, LetterHeaderHeight + 7, sWidth);
    TppBand& sDetail = statement.Detail();
    sDetail.SetHeight(RowHeight);
    l.StatementDetail.push_back(&sDetail);
    TppDBText& day = sDetail.AddDBText(S("DateStamp"), 0, 0, 30);
    day.SetName(S("DateStamp"));
    day.OnGetText = [](QString& AText) {
        const TDateTime moment = StrToDateTimeDef(AText, TDateTime());
        if (moment.Value() != 0)
            AText = DateToStr(moment);
    };
    sDetail.AddDBText(S("TextOverwrite"), 33.602, 0, sWidth - 33.602 - 32).SetName(S("TextOverwrite"));
    TppDBText& amount = sDetail.AddDBText(S("PriceOverwrite"), sWidth - 30, 0, 30, Rt);
    amount.SetName(S("PriceOverwrite"));
    amount.SetDisplayFormat(StatementAmountFormat);

    TppBand& sFooter = customer.Footer();
    sFooter.SetHeight(GreetingHeight + 14);
    TppLine& sLine = sFooter.AddHLine(0, 0.5, sWidth);
    TppLabel& totalCaption = sFooter.AddLabel(S("Total"), 0, 1.5, 30);
    totalCaption.Font().Bold = true;
    TppDBCalc& ownerTotal = sFooter.AddDBCalc(S("PriceOverwrite"), sWidth - 30, 1.5, 30);
    ownerTotal.SetName(S("ppDBCalcStatementTotal"));
    ownerTotal.SetResetGroup(&customer);
    ownerTotal.SetDisplayFormat(StatementAmountFormat);
    for (TppComponent* c : std::initializer_list<TppComponent*>{&sLine, &totalCaption, &ownerTotal})
        l.StatementOnlyTotalsHidden.push_back(c);
    l.StatementTotals = &sFooter.AddSubReport(0, 10.319, sWidth);
    l.StatementTotals->SetName(S("ppSubReport1"));
    TppReport& totals = l.StatementTotals->Report();
    totals.SetDataPipeline(l.StatementTotal.get());
    TppBand& tDetail = totals.Detail();
    tDetail.SetHeight(RowHeight);
    tDetail.AddDBText(S("WareName"), 0, 0, sWidth - 32).SetName(S("WareName"));
    TppDBText& wareSum = tDetail.AddDBText(S("PriceOverwrite"), sWidth - 30, 0, 30, Rt);
    wareSum.SetDisplayFormat(StatementAmountFormat);
    TppBand& tSummary = totals.Summary();
    tSummary.SetHeight(2 * RowHeight);
    tSummary.AddHLine(0, 0.5, sWidth);
    tSummary.AddLabel(S("Total:"), 0, 1.5, 30).Font().Bold = true;
    TppDBCalc& allWares = tSummary.AddDBCalc(S("PriceOverwrite"), sWidth - 30, 1.5, 30);
    allWares.SetDisplayFormat(StatementAmountFormat);
    TppLabel& sRegards = sFooter.AddLabel(S("Med venlig hilsen"), 0, 24, sWidth);
    sRegards.Font().Size = BigFont;
    TppLabel& sHotel = Text(sFooter, "pplblHotelName", 0, 31, sWidth, [this] { return HotelNameText(true); });
    sHotel.Font().Size = BigFont;
    PageFooter(statement);

    for (TppReport* r : {l.Owner.get(), l.YearStatement.get()})
        r->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
}

void TfrmOwnerRapport::ApplyLayoutOptions()
{
    TLayouts& l = *FLayouts;
    const bool master = GetLoginSMX().IsMasterLogin();
    for (TppComponent* c : l.MasterOnly)
        c->SetVisible(master);
    const bool onlyTotals = cbOnlyTotals->isChecked();
    const QString format = TMiscSMX::PriceDisplayFormat();
    for (TppTextComponent* amount : l.PriceAmounts)
        amount->SetDisplayFormat(format);
    if (IsYearStatement()) {
        for (TppBand* band : l.StatementDetail)
            band->SetVisible(!onlyTotals);
        for (TppComponent* c : l.StatementOnlyTotalsHidden)
            c->SetVisible(!onlyTotals);
        l.StatementTotals->SetTop(onlyTotals ? 0.75 : 10.319);
        l.TextHead->SetLeft(onlyTotals ? 0 : 33.602);
        return;
    }
    for (TppBand* band : l.FutureDetail)
        band->SetVisible(!onlyTotals);
    for (TppComponent* c : l.OnlyTotalsHidden)
        c->SetVisible(!onlyTotals);
    for (TppComponent* c : l.StatusColumn)
        c->SetVisible(cbShowReservationStatus->isChecked());
    for (TppComponent* c : l.CreatedColumn)
        c->SetVisible(cbOnlyOwnerStay->isChecked());
    l.SubOldRes->SetVisible(cbOldReservations->isChecked());
    const bool payout = THotelSetupTX::SettingBool(TSetting::hsOwnerFolioUpdateEnabled);
    for (TppComponent* c : l.PayoutLine)
        c->SetVisible(payout);
}

void TfrmOwnerRapport::BindPipelines()
{
    TLayouts& l = *FLayouts;
    const auto rows = [](auto& AFx) { return AFx ? AFx->ActiveDataset() : nullptr; };
    l.Customer->SetDataSet(rows(CustomerFX));
    l.FutureRes->SetDataSet(rows(FutureReservationFX));
    l.OldRes->SetDataSet(rows(OwnerResTransactionFX));
    l.Statement->SetDataSet(rows(YearStatementFX));
    l.StatementTotal->SetDataSet(rows(YearStatementTotalFX));
}
