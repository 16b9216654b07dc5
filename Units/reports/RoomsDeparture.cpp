#include "Units/reports/RoomsDeparture.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Producer.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/MiscSMX.h"
#include "Units/lists/ReportFieldDefs.h"
#include "Units/login/LoginSMX.h"
#include "Units/products/ProductFX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace RoomListReportParts;

namespace {

constexpr double Margins[] = {7.9, 12.7, 7.8, 7.54};   // left, top, right, bottom
constexpr double HeaderHeight = 36.248;
constexpr double ColumnTop = 28;
constexpr double LineHeight = 3.6;
constexpr double MainNameHeight = 3.175;
constexpr double ProductLeft = 140;
constexpr double ProductWithPrices = 15.61;
constexpr double ProductWithoutPrices = 30.692;
constexpr double PcsLeft = 94, PaxLeft = 100, CountWidth = 6;
constexpr double PriceLeft = 156, PriceWidth = 16;
constexpr double NoteLeft = 21, NoteWidth = 150;
// What a wrapped text keeps free before the next column (mm).
constexpr double ColumnGap = 0.5;
// The saved criteria of this window besides the shared ones.
const QString RoomTypeKey = QStringLiteral("RoomType");
// The fixed text of the "Res. Ext." column.
const QString ReservationExtension = QStringLiteral("**");

}   // namespace

TFormRoomsDepartureSpecified::TFormRoomsDepartureSpecified(QWidget* AOwner, const QString& AReportName)
    : TRoomListWindow(AOwner, AReportName)
{
    setWindowTitle(tr("Departure - Rooms"));
    cbPrices->setObjectName(QStringLiteral("cbPrices"));
    cbIvskaDesign->setObjectName(QStringLiteral("cbTolveDesign"));
    cbAltResNo = AddDisplayToggle("cbAltResNo", tr("Alt. res. no."));
    auto* types = new QVBoxLayout;
    FilterLayout()->insertLayout(std::max(0, FilterLayout()->count() - 1), types);
    cxcbRoomType = AddCodeCombo(Criteria()->FilterPanel()->widget(), types, "cxcbRoomType", tr("Room type"));
    // This list has no project codes nor a hotel reservation grouping.
    SetCodeComboVisible(clbProjectCode, false);
    rbtn_Group_HRes->hide();
    cbShowRoomName->setVisible(true);
    meArrivalsBefore->setEnabled(false);
    connect(cbWaitingList, &QCheckBox::clicked, this, [this] { OverrideAttr = true; });
    connect(rbtn_Sort_GrpAlpha, &QRadioButton::toggled, cbShowMainNote, &QWidget::setVisible);
    connect(rcblHotel, &QListWidget::itemChanged, this, [this] { FillRoomTypes(); });

    BuildStandardLayout();
    BuildIvskaAndKVXLayouts([this] { return Title(); });
    // The day of a page for its title: the first page of a pass starts before the run has
    // reached its first row, every later one at the row it begins with. Told by the pass's
    // own page count, so that the report asks for no second pass of its own.
    for (TppReport* r : {&ReportDepartureAll, &ppReportIvska, &ppReportKVX})
        r->OnStartPage = [this, r] { FPageDay = r->AbsolutePageNo() == 1 ? FFirstDay : D("DepartureDate"); };
    ppReportIvska.SetName(QStringLiteral("ppReportDepartureTolve"));
    // The vacant-pax list of departures has no age column; its reference follows the
    // reference choice, and so does the loyalty list's.
    for (const char* age : {"lblIvAge", "lblIvAge2"})
        Find<TppLabel>(ppReportIvska.Header(), QString::fromLatin1(age)).SetVisible(false);
    Find<TppLabel>(ppReportIvska.Groups(0).Header(), QStringLiteral("IvskaAge")).SetVisible(false);
    Find<TppLabel>(ppReportIvska.Detail(), QStringLiteral("IvRef")).OnGetText = [this](QString& t) {
        t = ReferenceColumnText();
    };
    Find<TppDBText>(ppReportKVX.Detail(), QStringLiteral("KvPMS")).OnGetText = [this](QString& t) {
        if (!cbAltResNo->isChecked())
            t = ReferenceText(I("ReferenceNumber"), I("GuestNumber"));
    };
}

TFormRoomsDepartureSpecified::~TFormRoomsDepartureSpecified() = default;

int TFormRoomsDepartureSpecified::ReportAutomationReportType() const { return int(TReportAutomationReportType::rartDepartureRooms); }

void TFormRoomsDepartureSpecified::Creating()
{
    TRoomListWindow::Creating();
    const QString price = TMiscSMX::PriceDisplayFormat();
    for (const char* name : {"TotalPrice", "Saldo"})
        Find<TppDBText>(ReportDepartureAll.Detail(), QString::fromLatin1(name)).SetDisplayFormat(price);
    Find<TppDBCalc>(ReportDepartureAll.Groups(2).Footer(), QStringLiteral("sumParentTotalPrice")).SetDisplayFormat(price);
    // Every campaign code is offered here, the hotel's campaign setting or not.
    SetCodeComboVisible(clbCampaignType, true);
    cbShowMainNote->setVisible(rbtn_Sort_GrpAlpha->isChecked());
    // Owner reservations are a choice only where the database has owner rooms.
    CheckBoxOwnerReservation1->setVisible(TRoomFX::GetAnyOwnerRooms(-1));
    FillRoomTypes();
}

void TFormRoomsDepartureSpecified::AfterConstruction()
{
    TRoomListWindow::AfterConstruction();
    // The hotel list is filled now.
    UpdateRoomInRoomCaptions();
    FillRoomTypes();
}

void TFormRoomsDepartureSpecified::SetFormComponents()
{
    TRoomListWindow::SetFormComponents();
    cbPrices->setChecked(THotelSetupTX::SettingBool(TSetting::hsShowPricesInArrivalsReports, LoginHotel()));
    cbAltResNo->setChecked(false);
    cxcbRoomType->SetCheckedAll();
    cbShowMainNote->setVisible(rbtn_Sort_GrpAlpha->isChecked());
}

void TFormRoomsDepartureSpecified::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TRoomListWindow::PropSaveMain1SaveProperties(AFile, AKey);
    // The types left out: a type added later comes up checked.
    AFile.WriteString(AKey, RoomTypeKey, CheckedCSV(cxcbRoomType, false));
}

void TFormRoomsDepartureSpecified::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TRoomListWindow::PropSaveMain1ReadProperties(AFile, AKey);
    if (AFile.SectionExists(AKey))
        SetCheckedCSV(cxcbRoomType, AFile.ReadString(AKey, RoomTypeKey, QString()), false);
}

void TFormRoomsDepartureSpecified::FillRoomTypes()
{
    if (!GetLoginSMX().SignedIn())
        return;
    FillRoomTypeCombo(*cxcbRoomType, CheckedHotelNumbers());
    cxcbRoomType->SetCheckedAll();
}

void TFormRoomsDepartureSpecified::bbtnDefaultStatusClick() { CheckInHouseOnly(); }

void TFormRoomsDepartureSpecified::SetFromDate(TDateTime AValue)
{
    TRoomListWindow::SetFromDate(AValue);
    ApplyStatusPreset();
}

void TFormRoomsDepartureSpecified::ApplyStatusPreset()
{
    const int system = DayNumber(THotelSetupTX::SystemDateGet());
    const int from = DayNumber(FromDate());
    if (from < system) {
        if (OverrideAttr && LastMode == LastModePast)
            return;
        bbtnSelectAllStatusClick(false);
        cbOutOfHouse->setChecked(true);
        LastMode = LastModePast;
    } else if (from == system) {
        if (OverrideAttr && LastMode == LastModePast)
            return;
        bbtnDefaultStatusClick();
        LastMode = LastModeToday;
    } else {
        if (OverrideAttr && LastMode == LastModeFuture)
            return;
        for (QCheckBox* c : {cbInHouse, cbWaitingList, cbTentativ, cbProvisional, cbGuaranteed, cbConfirmed})
            c->setChecked(true);
        for (QCheckBox* c : {cbOutOfHouse, cbXCancelled, cbNoShow})
            c->setChecked(false);
        LastMode = LastModeFuture;
    }
    OverrideAttr = false;
}

void TFormRoomsDepartureSpecified::SetQueryCriteria(TMemQueryTable& L) const
{
    L.Close();
    CopySharedCriteria(L);
    L.Criteria.Products = TProductFX::GetProductNumbers(ProductNames->text());
    L.Criteria.QueryType = TQueryType::qtDepartureDate;
    L.RoomCriteria.IncludeGroupSeperator = rbtn_Sort_GrpAlpha->isChecked();
    L.Criteria.PagePerDay = sbPagePerDay->isChecked();
    L.RoomCriteria.CalcProductPrice = cbPrices->isChecked();
    L.RoomCriteria.IncludeTessoraInfo = FIncludeExtInfo;
    L.RoomCriteria.IncludeAdditionalResInfo = FIncludeExtInfo;
    L.RoomCriteria.IncludeDayReservations = true;
    L.Criteria.RoomTypeCSV = CheckedCSV(cxcbRoomType);
    // Beds are told from rooms whenever the toggles are shown, so that with neither toggle
    // on the filter keeps the whole rooms only.
    L.RoomCriteria.EnableSubRooms = !cbShowRooms->isHidden();
    // The standard list prints, sums and sorts by its lines' guests' facts alone; the
    // vacant-pax and loyalty layouts, the guest-data file and the alternative numbers read
    // more of the list.
    L.RoomCriteria.GuestFactsOnly = !cbIvskaDesign->isChecked() && !cbKVXStyle->isChecked() && !FIncludeExtInfo && !cbAltResNo->isChecked();
}

QString TFormRoomsDepartureSpecified::SortIndexFieldNames() const
{
    const bool perDay = sbPagePerDay->isChecked();
    const auto pick = [perDay](const char* APerDay, const char* AOther) {
        return QString::fromLatin1(perDay ? APerDay : AOther);
    };
    if (rbtn_Sort_Alfa->isChecked() || rbSortByFirstName->isChecked())
        return pick("DepartureDate;SortNameToPrint;ReferenceNumber", "SortNameToPrint;ReferenceNumber");
    if (rbtn_Sort_GrpAlpha->isChecked())
        return pick("DepartureDate;UnikArrName;SortNameToPrint;ReferenceNumber;TagNumber;Company;GuestNumber",
                    "UnikArrName;SortNameToPrint;ReferenceNumber;TagNumber;Company;GuestNumber");
    if (rbtn_Sort_Date->isChecked())
        return QStringLiteral("DEPARTUREDATE;DEPARTURETIME;SortNameToPrint");
    if (rbtn_Sort_Ref->isChecked())
        return pick("DepartureDate;ReferenceNumber;GuestNumber", "ReferenceNumber;GuestNumber");
    if (rbtn_Sort_RoomNumber->isChecked())
        return cbShowBeds->isHidden()
                   ? pick("DepartureDate;RoomNumberSort;ReferenceNumber;GuestNumber", "RoomNumberSort;ReferenceNumber;GuestNumber")
                   : pick("DepartureDate;MasterRoomNumber;SubRoomNumber;ReferenceNumber;GuestNumber",
                          "MasterRoomNumber;SubRoomNumber;ReferenceNumber;GuestNumber");
    return {};
}

bool TFormRoomsDepartureSpecified::FillQuery()
{
    TMemQueryTable& list = *FList;
    SetQueryCriteria(list);
    Find<TppLine>(ReportDepartureAll.Detail(), QStringLiteral("lnDetail"))
        .SetVisible(THotelSetupTX::SettingBool(TSetting::hsShowExtraLineOnReports, LoginHotel()));
    list.DoIt();
    if (!list.AnyData()) {
        TReportBuilderComponent::ShowMessage(tr("No reservations has departure within period."));
        return false;
    }
    const bool prices = cbPrices->isChecked();
    TppReport& r = ReportDepartureAll;
    for (const char* name : {"lblTotalPrice", "lblTotalPrice2", "lblSaldo", "lblSaldo2"})
        Find<TppLabel>(r.Header(), QString::fromLatin1(name)).SetVisible(prices);
    for (const char* name : {"TotalPrice", "Saldo"})
        Find<TppDBText>(r.Detail(), QString::fromLatin1(name)).SetVisible(prices);
    Find<TppDBCalc>(r.Groups(2).Footer(), QStringLiteral("sumParentTotalPrice")).SetVisible(prices);
    Find<TppDBText>(r.Detail(), QStringLiteral("Product")).SetWidth((prices ? ProductWithPrices : ProductWithoutPrices) - ColumnGap);
    list.SetIndexFieldNames(SortIndexFieldNames());
    list.First();
    return true;
}

QString TFormRoomsDepartureSpecified::Title() const
{
    if (sbPagePerDay->isChecked())
        return tr("Departure on %1").arg(DateToStr(FPageDay));
    return tr("%1 on period: %2 to %3").arg(tr("Departure"), DateToStr(FromDate()), DateToStr(ToDate()));
}

QString TFormRoomsDepartureSpecified::ReferenceColumnText() const
{
    return cbAltResNo->isChecked() ? S("AltResNo") : ReferenceText(I("ReferenceNumber"), I("GuestNumber"));
}

void TFormRoomsDepartureSpecified::SetNoteRegions(const TNoteMemos& AMemos)
{
    // The head's notes print in its group header when grouped.
    const bool head = rbtn_Sort_GrpAlpha->isChecked() && I("GuestNumber") == 0;
    const std::pair<const char*, QCheckBox*> notes[] = {
        {"ReceptionNote", cbReceptionNote}, {"ArrangementNote", cbArrangementNotes}, {"SalesNote", cbSalesNotes}};
    static_assert(std::size(notes) == std::tuple_size_v<TNoteMemos>);
    // A note's text is read only where its toggle would show it.
    for (size_t i = 0; i < AMemos.size(); ++i)
        AMemos[i]->SetVisible(notes[i].second->isChecked() && !head && !S(notes[i].first).isEmpty());
}

void TFormRoomsDepartureSpecified::SetBookingGroupHeader(TppBand& AHeader)
{
    const bool nameList = FList->FieldByName(QStringLiteral("NameList"))->AsBoolean();
    auto& name = Find<TppDBText>(AHeader, QStringLiteral("ArrName"));
    name.SetVisible(nameList);
    name.SetHeight(nameList ? MainNameHeight : 0);
    SetMainNoteMemos(AHeader, rbtn_Sort_GrpAlpha->isChecked());
}

void TFormRoomsDepartureSpecified::BuildStandardLayout()
{
    TppReport& r = ReportDepartureAll;
    SetupLayout(r, QStringLiteral("ReportDepartureAll"), pplReservations, TppOrientation::poPortrait, Margins[0],
                Margins[1], Margins[2], Margins[3]);
    AddHeaderTexts(r, [this] { return Title(); }, [this] { return GetTypeText(); }, [this] { return GetStatusText(); });
    r.Header().SetHeight(HeaderHeight);
    r.Header().AddHLine(0, HeaderHeight - 0.5, r.PrintableWidth()).SetName(QStringLiteral("lnHeader"));
    TppBand& d = r.Detail();
    d.SetHeight(LineHeight + 0.4);
    using A = TppTextAlignment;
    AddColumns(r.Header(), ColumnTop, &d, 0,
               {{"RoomNumber", "Room", "No.", "RoomNumber", 0, 9},
                {"RoomType", "Type", "", "RoomType", 9, 9},
                {"StatusLetter", "S", "T", "BookingStatus", 18, 3},
                {ListField::FullName, "Name", "", ListField::FullName, 21, 28},
                {"Reference", "Ref.No.", "", "ReferenceNumber", 49, 16},
                {"DepartureDate", "Dep.", "date", "DepartureDate", 65, 8},
                {"DepartureTime", "Dep.", "time", "DepartureTime", 73, 7},
                {"ArrivalDate", "Arr.", "date", "ArrivalDate", 80, 8},
                {"Days", "Days", "", "Days", 88, 6, A::taRightJustified},
                {"NumberOfRooms", "Pcs", "", "NumberOfRooms", PcsLeft, CountWidth, A::taRightJustified},
                {"Pax", "Pax", "", "Pax", PaxLeft, CountWidth, A::taRightJustified},
                {"Company", "Comp/Agency", "", "Company", 107, 28},
                {"ResExt", "Res.", "Ext.", "", 135, 5},
                {"Product", "Product", "", "Product", ProductLeft, ProductWithPrices},
                {"TotalPrice", "Tot. price", "", "TotalPrice", PriceLeft, PriceWidth, A::taRightJustified},
                {"Saldo", "Balance", "", "Saldo", 172, 15, A::taRightJustified},
                {"MethodOfPayment", "Meth.", "pay.", "MethodOfPaymentText", 188, 6}});
    Find<TppDBText>(d, QStringLiteral("StatusLetter")).OnGetText = [this](QString& t) {
        t = StatusLetter(I("BookingStatus"));
    };
    Find<TppDBText>(d, QStringLiteral("Reference")).OnGetText = [this](QString& t) { t = ReferenceColumnText(); };
    Find<TppDBText>(d, QStringLiteral("DepartureDate")).OnGetText = [this](QString& t) {
        t = DayMonth(D("DepartureDate"), false);
    };
    Find<TppDBText>(d, QStringLiteral("ArrivalDate")).OnGetText = [this](QString& t) {
        t = DayMonth(D("ArrivalDate"), false);
    };
    // The nights between the line's arrival and departure days, which the list worked out
    // from the same two dates.
    Find<TppDBText>(d, QStringLiteral("Days")).OnGetText = [this](QString& t) { t = QString::number(I("Days")); };
    Find<TppDBText>(d, QStringLiteral("NumberOfRooms")).OnGetText = [](QString& t) {
        if (t.trimmed() == QStringLiteral("0"))
            t.clear();
    };
    Find<TppLabel>(d, QStringLiteral("ResExt")).OnGetText = [](QString& t) { t = ReservationExtension; };
    Find<TppDBText>(d, QStringLiteral("MethodOfPayment")).OnGetText = [](QString& t) {
        t = t.left(1);
    };
    ItalicWhenOverwritten(Find<TppDBText>(d, QStringLiteral("TotalPrice")));
    // Long names wrap a little short of the next column rather than being cut at it or
    // running into it; the notes below move down with them.
    for (const char* name : {ListField::FullName, "Company", "Product"}) {
        auto& text = Find<TppDBText>(d, QString::fromLatin1(name));
        text.SetWordWrap(true);
        text.SetWidth(text.Width() - ColumnGap);
    }
    AddNoteMemos(r, NoteLeft, NoteWidth);
    const TNoteMemos memos{&Find<TppDBMemo>(d, QStringLiteral("mmReceptionNote")), &Find<TppDBMemo>(d, QStringLiteral("mmArrangementNote")),
                           &Find<TppDBMemo>(d, QStringLiteral("mmSalesNote"))};
    d.BeforePrint = [this, memos] { SetNoteRegions(memos); };

    TppGroup& day = r.AddGroup(QStringLiteral("DepartureDate"));
    day.SetResetPageNo(false);
    TppBand& bh = AddBookingGroup(r, NoteLeft, NoteWidth).Header();
    bh.BeforePrint = [this, &bh] { SetBookingGroupHeader(bh); };
    TppGroup& parent = AddParentRoomGroup(r);
    parent.SetKeepTogether(true);
    ShowParentRoomHeadForSubRooms(parent);
    const std::pair<const char*, std::pair<double, double>> parentSums[] = {
        {"NumberOfRooms", {PcsLeft, CountWidth}}, {"Pax", {PaxLeft, CountWidth}}, {"TotalPrice", {PriceLeft, PriceWidth}}};
    for (const auto& [field, box] : parentSums) {
        auto& sum = parent.Footer().AddDBCalc(QString::fromLatin1(field), box.first, 0, box.second, TppCalcType::dcSum,
                                              TppTextAlignment::taRightJustified);
        sum.SetName(QStringLiteral("sumParent") + QString::fromLatin1(field));
        sum.SetResetGroup(&parent);
        if (QByteArray(field) == "Pax")
            SumPersonsOnce(sum);
    }

    // The page footer: the running totals of rooms and persons under their columns, then the
    // VAT line and the page count.
    AddVATAndPageFooter(r);
    TppBand& f = r.Footer();
    constexpr double TotalsTop = 4.5;
    f.SetHeight(TotalsTop + 5);
    f.AddHLine(PcsLeft, TotalsTop - 0.3, 2 * CountWidth, 0.25).SetName(QStringLiteral("lnTotals"));
    f.AddLabel(tr("Total"), 80, TotalsTop, 14).SetName(QStringLiteral("lblTotal"));
    f.AddDBCalc(QStringLiteral("NumberOfRooms"), PcsLeft, TotalsTop, CountWidth, TppCalcType::dcSum, A::taRightJustified)
        .SetName(QStringLiteral("sumNumberOfRooms"));
    TppDBCalc& persons = f.AddDBCalc(QStringLiteral("Pax"), PaxLeft, TotalsTop, CountWidth, TppCalcType::dcSum, A::taRightJustified);
    persons.SetName(QStringLiteral("sumPax"));
    SumPersonsOnce(persons);
    ApplyExcelHeaderRule(r, HeaderHeight);
}

void TFormRoomsDepartureSpecified::ApplyLayoutOptions()
{
    const bool footer = FooterVisibleForOutput();
    for (TppReport* r : {&ReportDepartureAll, &ppReportIvska, &ppReportKVX}) {
        r->Footer().SetVisible(footer);
        SetExtraLines(*r);
    }
    for (const auto& [report, name] : {std::pair{&ReportDepartureAll, "lblRoomNumber2"}, std::pair{&ppReportIvska, "lblIvRoom2"},
                                       std::pair{&ppReportKVX, "lblKvRoom2"}})
        Find<TppLabel>(report->Header(), QString::fromLatin1(name)).SetCaption(RoomNoHeader());
    const bool names = cbShowNames->isChecked();
    Find<TppDBText>(ReportDepartureAll.Detail(), QString::fromLatin1(ListField::FullName)).SetVisible(names);
    Find<TppDBText>(ReportDepartureAll.Detail(), QStringLiteral("Company")).SetVisible(names);
    Find<TppDBText>(ppReportIvska.Detail(), QStringLiteral("IvFullName")).SetVisible(names);
    Find<TppDBText>(ppReportKVX.Detail(), QStringLiteral("KvName")).SetVisible(names);
    const QString reference = cbAltResNo->isChecked() ? tr("Alt.res.no.") : tr("Ref.");
    Find<TppLabel>(ReportDepartureAll.Header(), QStringLiteral("lblReference")).SetCaption(reference);
    Find<TppLabel>(ppReportIvska.Header(), QStringLiteral("lblIvRef")).SetCaption(reference);
}

TppReport* TFormRoomsDepartureSpecified::PrepareNew()
{
    if (!StartPreparation())
        return nullptr;
    setUpdatesEnabled(false);
    const auto unlock = qScopeGuard([this] { setUpdatesEnabled(true); });
    ShowBuilding(tr("departure"));
    FIncludeExtInfo = !cbKVXStyle->isChecked() && AskForGuestDataFile();
    NewList(TQueryType::qtArrivalDate);
    if (!FillQuery())
        return nullptr;
    const bool roomNumberSort = !cbShowBeds->isHidden() && rbtn_Sort_RoomNumber->isChecked();
    ReportDepartureAll.Groups(2).Header().SetVisible(roomNumberSort);
    ReportDepartureAll.Groups(2).Footer().SetVisible(roomNumberSort);
    ReportDepartureAll.Groups(0).SetNewPage(sbPagePerDay->isChecked());
    ReportDepartureAll.Groups(0).SetResetPageNo(sbPagePerDay->isChecked());
    ReportDepartureAll.SetDeviceType(ppScreenDevice);
    ApplySubRoomFilter(*FList, !cbShowRooms->isHidden(), cbShowRooms->isChecked(), cbShowBeds->isChecked());
    CountPersonsOnce(QStringLiteral("DepartureDate"));
    FList->First();
    if (FList->Eof())
        return nullptr;
    FFirstDay = D("DepartureDate");
    ApplyLayoutOptions();
    if (FIncludeExtInfo) {
        WriteGuestDataFile(this, *FList, cbPrices->isChecked(), HotelNameText(), TGuestDataExport::TPrecedence::Departure);
        return nullptr;
    }
    SetEmailSubject(tr("Departure report"), tr("Departures on %1 to %2"));
    if (cbIvskaDesign->isChecked())
        return &ppReportIvska;
    if (cbKVXStyle->isChecked())
        return &ppReportKVX;
    return &ReportDepartureAll;
}
