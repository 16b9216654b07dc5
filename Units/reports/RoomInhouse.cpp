#include "Units/reports/RoomInhouse.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/data/BaseX.h"
#include "Units/dataclasses/GuestTypeFX.h"
#include "Units/foundation/StringCL.h"
#include "Units/gui/MiscSMX.h"
#include "Units/login/LoginSMX.h"
#include "Units/products/ProductFX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reservations/SegmentFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelHeader.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace RoomListReportParts;

namespace {

constexpr double HeaderHeight = 26.458;
constexpr double ColumnTop = 18.5;
constexpr double LineHeight = 3.6;
constexpr double MainNameHeight = 3.175;
constexpr double ProductWithPrices = 12.7;
constexpr double ProductWithoutPrices = 26.723;
constexpr int ReferenceMarker = -3;
constexpr int BirthdayDigitsKept = 4;
constexpr int ShortAltResNo = 6;
const QString CreatedIndex = QStringLiteral("CreatedDate");
const QString CountFormat = QStringLiteral("###,###");

}   // namespace

TRoomInhouse::TRoomInhouse(QWidget* AOwner, const QString& AReportName) : TRoomListWindow(AOwner, AReportName)
{
    setWindowTitle(tr("Inhouse - Room"));
    cbPrices->setObjectName(QStringLiteral("cbShowProductAndPrice"));
    cbPrices->setChecked(true);
    cbAltResNo = AddDisplayToggle("cbAltResNo", tr("Alt. res. no."));
    cbShowAddress = AddDisplayToggle("cbShowAddress", tr("Address, flag and birthday"));
    cbExcludeLastDigits = AddDisplayToggle("cbExcludeLastDigits", tr("Exclude last digits in birthday"));
    cbExcludeLastDigits->setEnabled(false);
    cbShowCellPhone = AddDisplayToggle("cbShowCellPhone", tr("Cell phone number"));
    cbIncludeDayReservations = AddDisplayToggle("cbIncludeDayReservations", tr("Include dayroom"));
    cbIncludeDepartures = AddDisplayToggle("cbIncludeDepartures", tr("Include departures"));
    cbShowPOS = AddDisplayToggle("cbShowPOS", tr("Point of sale"));
    cbShowMainNote->setEnabled(false);
    meArrivalsBefore->hide();
    connect(cbShowAddress, &QCheckBox::clicked, this, [this] { AddressOrCellClicked(); });
    connect(cbShowCellPhone, &QCheckBox::clicked, this, [this] { AddressOrCellClicked(); });
    connect(cbIvskaDesign, &QCheckBox::toggled, this, [this](bool AOn) {
        if (AOn)
            cbShowAddress->setChecked(false);
        cbShowAddress->setEnabled(!AOn);
    });

    rbSortProduct = AddSortToggle("rbSortProduct", tr("Product"));
    rbGroupByRoomNumberGroup = AddSortToggle("rbGroupByRoomNumberGroup", tr("Room number (100, 2.., 3..)"));
    rbSortByBirthday = AddSortToggle("rbSortByBirthday", tr("Birthday / Alt. res. no."));
    rbSortByCreateDate = AddSortToggle("rbSortByCreateDate", tr("Res. create date"));
    for (QRadioButton* r : {rbtn_Sort_Alfa, rbtn_Sort_GrpAlpha, rbtn_Sort_Date, rbtn_Sort_Ref, rbtn_Sort_RoomNumber,
                            rbtn_Group_HRes, rbSortByFirstName, rbSortProduct, rbGroupByRoomNumberGroup,
                            rbSortByBirthday, rbSortByCreateDate})
        connect(r, &QRadioButton::toggled, this, [this] { SortToggleClicked(); });

    edRoomNumber = AddFilterEdit("edRoomNumber", tr("Room numbers"));
    edRoomNumber->installEventFilter(this);
    AcceptNumberList(edRoomNumber);
    auto* rooms = new QHBoxLayout;
    FilterLayout()->insertLayout(FilterLayout()->count() - 1, rooms);
    QWidget* filters = Criteria()->FilterPanel()->widget();
    btnRoomsAll = new QPushButton(QStringLiteral("A"), filters);
    btnRoomsAll->setObjectName(QStringLiteral("btnRoomsAll"));
    btnRoomsNone = new QPushButton(QStringLiteral("N"), filters);
    btnRoomsNone->setObjectName(QStringLiteral("btnRoomsNone"));
    rooms->addWidget(btnRoomsAll);
    rooms->addWidget(btnRoomsNone);
    connect(btnRoomsAll, &QPushButton::clicked, this, [this] {
        rbtn_Sort_RoomNumber->setChecked(true);
        sbPagePerDay->setChecked(false);
        sbPagePerDay->setEnabled(false);
        if (FAllRoomsString.isEmpty())
            FAllRoomsString = AllRoomNumbers();
        edRoomNumber->setText(FAllRoomsString);
    });
    connect(btnRoomsNone, &QPushButton::clicked, this, [this] {
        edRoomNumber->clear();
        RoomNumbersEdited();
    });
    auto* codes = new QVBoxLayout;
    FilterLayout()->insertLayout(FilterLayout()->count() - 1, codes);
    cbSegment = AddCodeCombo(filters, codes, "cbSegment", tr("Segment"));
    cbGuestType = AddCodeCombo(filters, codes, "cbGuestType", tr("Guest type"));

    // The window's own default statuses: in house only.
    if (auto* button = findChild<QPushButton*>(QStringLiteral("bbtnDefaultStatus"))) {
        disconnect(button, &QPushButton::clicked, nullptr, nullptr);
        connect(button, &QPushButton::clicked, this, [this] { DefaultStatus(); });
    }
    BuildLayout();
    BuildIvskaAndKVXLayouts(tr("Inhouse on %1"));
    ppReportIvska.SetName(QStringLiteral("ppReportInhouseIvska"));
}

TRoomInhouse::~TRoomInhouse() = default;

int TRoomInhouse::ReportAutomationReportType() const { return int(TReportAutomationReportType::rartInhouseRooms); }

void TRoomInhouse::Creating()
{
    TRoomListWindow::Creating();
    const int hotel = LoginHotel();
    const bool patient = THotelSetupTX::SettingBool(TSetting::hsPatientHotel, hotel);
    cbIncludeDayReservations->setChecked(patient);
    cbIncludeDepartures->setChecked(patient || THotelSetupTX::SettingBool(TSetting::hsShowDepartures, hotel));
    cbPrices->setChecked(true);
    cbCalcWithVATFactor->setEnabled(true);
    CustomerNumbers->setPlaceholderText(THotelSetupTX::SettingBool(TSetting::hsEnableGroupingOfReservations, hotel)
                                            ? tr("Customer / Serial")
                                            : tr("Customer number"));
    if (GetLoginSMX().SignedIn()) {
        cbShowPOS->setText(THeader::GetPOSHeader(true, true));
        FillCodeCombo(cbSegment, *TSegmentFX::Shared(), [](auto& p) { return p.Description(); },
                      [](auto& p) { return p.Number(); });
        FillCodeCombo(cbGuestType, *TGuestTypeFX::Shared(), [](auto& p) { return p.Description(); },
                      [](auto& p) { return p.TypeNumber(); });
    }
    DefaultStatus();
}

void TRoomInhouse::AfterConstruction()
{
    TRoomListWindow::AfterConstruction();
    UpdateRoomInRoomCaptions();
    cbIvskaDesign->setVisible(cbShowBeds->isHidden());
    if (!cbShowBeds->isHidden())
        rbtn_Sort_RoomNumber->setChecked(true);
}

void TRoomInhouse::showEvent(QShowEvent* AEvent)
{
    TRoomListWindow::showEvent(AEvent);
    if (GetLoginSMX().SignedIn()) {
        cbSegment->setToolTip(THeader::GetSegmentHeader(true));
        cbGuestType->setToolTip(THeader::GetGuestTypeHeader(true));
    }
}

void TRoomInhouse::SetFormComponents()
{
    TRoomListWindow::SetFormComponents();
    edRoomNumber->clear();
    cbPrices->setChecked(true);
    for (QCheckBox* c : {cbShowAddress, cbShowCellPhone, cbExcludeLastDigits})
        c->setChecked(false);
    cbExcludeLastDigits->setEnabled(false);
    cbSegment->SetUnCheckedAll();
    cbGuestType->SetUnCheckedAll();
    sbPagePerDay->setText(tr("Page per day"));
    if (!cbShowBeds->isHidden())
        rbtn_Sort_RoomNumber->setChecked(true);
    DefaultStatus();
}

void TRoomInhouse::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TRoomListWindow::PropSaveMain1SaveProperties(AFile, AKey);
    AFile.WriteString(AKey, SegmentKey, CheckedCSV(cbSegment));
    AFile.WriteString(AKey, GuestTypeKey, CheckedCSV(cbGuestType));
}

void TRoomInhouse::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TRoomListWindow::PropSaveMain1ReadProperties(AFile, AKey);
    if (!AFile.SectionExists(AKey))
        return;
    SetCheckedCSV(cbSegment, AFile.ReadString(AKey, SegmentKey, QString()));
    SetCheckedCSV(cbGuestType, AFile.ReadString(AKey, GuestTypeKey, QString()));
}

bool TRoomInhouse::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == edRoomNumber) {
        if (AEvent->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(AEvent);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                Preview();
                return true;
            }
        } else if (AEvent->type() == QEvent::KeyRelease) {
            RoomNumbersEdited();
        }
    }
    return TRoomListWindow::eventFilter(AWatched, AEvent);
}

void TRoomInhouse::RoomNumbersEdited()
{
    if (edRoomNumber->text().isEmpty()) {
        sbPagePerDay->setEnabled(true);
        return;
    }
    sbPagePerDay->setChecked(false);
    sbPagePerDay->setEnabled(false);
    rbtn_Sort_RoomNumber->setChecked(true);
}

void TRoomInhouse::AddressOrCellClicked()
{
    const bool address = cbShowAddress->isChecked();
    cbExcludeLastDigits->setEnabled(address);
    if (!address)
        cbExcludeLastDigits->setChecked(false);
    if (address)
        cbIvskaDesign->setChecked(false);
    cbIvskaDesign->setEnabled(!address);
}

void TRoomInhouse::SortToggleClicked()
{
    cbShowMainNote->setEnabled(rbtn_Sort_GrpAlpha->isChecked());
    sbPagePerDay->setText(rbGroupByRoomNumberGroup->isChecked() ? tr("Page per room floor") : tr("Page per day"));
}

void TRoomInhouse::SetFromDate(TDateTime AValue)
{
    TRoomListWindow::SetFromDate(AValue);
    ApplyStatusPreset();
}

void TRoomInhouse::SetToDate(TDateTime AValue)
{
    TRoomListWindow::SetToDate(AValue);
    const bool oneDay = DayNumber(FromDate()) >= DayNumber(AValue);
    rbGroupByRoomNumberGroup->setEnabled(oneDay);
    if (!oneDay && rbGroupByRoomNumberGroup->isChecked())
        rbtn_Sort_Alfa->setChecked(true);
}

void TRoomInhouse::DefaultStatus() { CheckInHouseOnly(); }

void TRoomInhouse::ApplyStatusPreset()
{
    const int system = DayNumber(THotelSetupTX::SystemDateGet());
    const int from = DayNumber(FromDate());
    if (from == system) {
        DefaultStatus();
        return;
    }
    bbtnSelectAllStatusClick(false);
    cbInHouse->setChecked(true);
    if (from > system) {
        for (QCheckBox* c : {cbWaitingList, cbTentativ, cbProvisional, cbGuaranteed, cbConfirmed})
            c->setChecked(true);
    } else {
        cbOutOfHouse->setChecked(true);
    }
}

void TRoomInhouse::CopyCriteriaToList(TMemQueryTable& L, bool AIncludeExtInfo) const
{
    L.Close();
    CopySharedCriteria(L);
    L.RoomCriteria.IncludeDepartureOnInhouse = cbIncludeDepartures->isChecked();
    L.Criteria.SpecifyRoomNumbers = ExpandNumberRanges(edRoomNumber->text());
    L.Criteria.Products = TProductFX::GetProductNumbers(ProductNames->text());
    L.Criteria.SegmentCSV = CheckedCSV(cbSegment);
    L.Criteria.GuestTypeCSV = CheckedCSV(cbGuestType);
    L.RoomCriteria.IncludeDayReservations = cbIncludeDayReservations->isChecked();
    L.RoomCriteria.IncludeGroupSeperator = rbtn_Sort_GrpAlpha->isChecked();
    L.RoomCriteria.IncludeOutOfOrder = false;
    L.Criteria.PagePerDay = sbPagePerDay->isChecked() && !rbGroupByRoomNumberGroup->isChecked();
    L.RoomCriteria.IncludeTessoraInfo = AIncludeExtInfo;
    L.RoomCriteria.IncludeAdditionalResInfo = AIncludeExtInfo;
    L.RoomCriteria.IncludeFlagText = cbShowAddress->isChecked();
    L.RoomCriteria.GroupByRoomFloorNumber = rbGroupByRoomNumberGroup->isChecked();
    L.RoomCriteria.AddCreatedDate = cbShowPOS->isChecked();
}

QString TRoomInhouse::SortFields() const
{
    const bool day = sbPagePerDay->isChecked();
    const bool beds = !cbShowBeds->isHidden();
    auto pick = [day](const char* APerDay, const char* AOther) { return QString::fromLatin1(day ? APerDay : AOther); };
    if (rbtn_Sort_Alfa->isChecked() || rbSortByFirstName->isChecked())
        return pick("DateStamp;SortNameToPrint;ReferenceNumber;GuestNumber",
                    "SortNameToPrint;DepartureDate;ReferenceNumber;GuestNumber");
    if (rbtn_Sort_GrpAlpha->isChecked())
        return pick("DateStamp;UnikArrName;SortNameToPrint;ReferenceNumber;TagNumber;Company;GuestNumber",
                    "UnikArrName;DepartureDate;SortNameToPrint;ReferenceNumber;TagNumber;Company;GuestNumber");
    if (rbtn_Sort_Date->isChecked())
        return pick("DateStamp;ArrivalDate;ReferenceNumber;GuestNumber",
                    "ArrivalDate;DepartureDate;ReferenceNumber;GuestNumber");
    if (rbtn_Sort_Ref->isChecked())
        return pick("DateStamp;ReferenceNumber;GuestNumber", "ReferenceNumber;GuestNumber");
    if (rbtn_Sort_RoomNumber->isChecked())
        return beds ? pick("DateStamp;MasterRoomNumber;SubRoomNumber;ReferenceNumber;GuestNumber",
                           "MasterRoomNumber;SubRoomNumber;DepartureDate;ReferenceNumber;GuestNumber")
                    : pick("DateStamp;RoomNumberSort;ReferenceNumber;GuestNumber",
                           "RoomNumberSort;DepartureDate;ReferenceNumber;GuestNumber");
    if (rbSortProduct->isChecked())
        return pick("DateStamp;Product;ReferenceNumber;GuestNumber", "Product;DepartureDate;ReferenceNumber;GuestNumber");
    if (rbGroupByRoomNumberGroup->isChecked())
        return pick("DateStamp;RoomFloorNumber;RoomNumberSort;ReferenceNumber;GuestNumber",
                    "RoomFloorNumber;RoomNumberSort;DepartureDate;ReferenceNumber;GuestNumber");
    if (rbSortByBirthday->isChecked())
        return pick("DateStamp;AltResNo;RoomNumberSort;ReferenceNumber;GuestNumber",
                    "Sort;yy;mm;dd;AltResNo;RoomNumberSort;DepartureDate;ReferenceNumber;GuestNumber");
    if (rbSortByCreateDate->isChecked())
        return pick("DateStamp;Created;RoomNumberSort;ReferenceNumber;GuestNumber",
                    "Created;RoomNumberSort;DepartureDate;ReferenceNumber;GuestNumber");
    return {};
}

void TRoomInhouse::ApplySortOrder(TMemQueryTable& L) const
{
    if (rbSortByCreateDate->isChecked()) {
        L.AddIndex(CreatedIndex, SortFields(), {}, QStringLiteral("Created"));
        L.SetIndexName(CreatedIndex);
    } else {
        L.SetIndexFieldNames(SortFields());
    }
}

void TRoomInhouse::CalculateTotals()
{
    fTotalRooms = fTotalPax = fDayTotalRooms = fDayTotalPax = 0;
    fTotalPrice = fTotalTotalPrice = fDayTotalPrice = fDayTotalTotalPrice = Currency();
    for (FList->First(); !FList->Eof(); FList->Next()) {
        const bool day = FList->FieldByName(QStringLiteral("Dayroom"))->AsBoolean();
        (day ? fDayTotalTotalPrice : fTotalTotalPrice) += FList->FieldByName(QStringLiteral("TotalPrice"))->AsCurrency();
        (day ? fDayTotalPrice : fTotalPrice) += FList->FieldByName(QStringLiteral("Price"))->AsCurrency();
        (day ? fDayTotalPax : fTotalPax) += PersonsOnce(QStringLiteral("Pax"));
        (day ? fDayTotalRooms : fTotalRooms) += I("NumberOfRooms");
    }
}

QString TRoomInhouse::FirstGroupValue() const
{
    return rbGroupByRoomNumberGroup->isChecked() ? S("RoomFloorNumber") : S("DateStamp");
}

QString TRoomInhouse::Title() const
{
    if (sbPagePerDay->isChecked())
        return tr("Inhouse on %1").arg(DateToStr(D("DateStamp")));
    return tr("Inhouse on %1 to %2").arg(DateToStr(FromDate()), DateToStr(ToDate()));
}

QString TRoomInhouse::ReferenceColumnText() const
{
    if (I("ReferenceNumber") == ReferenceMarker)
        return {};
    if (!cbAltResNo->isChecked())
        return ReferenceText(I("ReferenceNumber"), I("GuestNumber"));
    QString alt = S("AltResNo");
    if (cbExcludeLastDigits->isChecked() && cbShowAddress->isChecked() && alt.size() > ShortAltResNo)
        alt.chop(BirthdayDigitsKept);
    return alt;
}

void TRoomInhouse::SetDetailRegions()
{
    TppBand& d = ReportInHouse.Detail();
    const bool grouped = rbtn_Sort_GrpAlpha->isChecked();
    const std::pair<const char*, QCheckBox*> notes[] = {
        {"ReceptionNote", cbReceptionNote}, {"ArrangementNote", cbArrangementNotes}, {"SalesNote", cbSalesNotes}};
    for (const auto& [field, toggle] : notes)
        Find<TppDBMemo>(d, QStringLiteral("mm") + QString::fromLatin1(field))
            .SetVisible(!S(field).isEmpty() && toggle->isChecked() && (!grouped || I("GuestNumber") != 0));
    const bool address = cbShowAddress->isChecked();
    Find<TppDBMemo>(d, QStringLiteral("mmGuestAddress")).SetVisible(address && !S("GuestAddress").trimmed().isEmpty());
    Find<TppDBMemo>(d, QStringLiteral("mmGuestFlag")).SetVisible(address && !S("GuestFlagText").trimmed().isEmpty());
    const bool names = cbShowNames->isChecked();
    Find<TppDBText>(d, QStringLiteral("NameToPrint")).SetVisible(names);
    Find<TppDBText>(d, QStringLiteral("Company")).SetVisible(names);
}

void TRoomInhouse::SetBookingHeader()
{
    TppGroup& g = ReportInHouse.Groups(1);
    TppBand& h = g.Header();
    const bool grouped = rbtn_Sort_GrpAlpha->isChecked();
    h.SetVisible(grouped);
    if (!grouped)
        return;
    const bool nameList = FList->FieldByName(QStringLiteral("NameList"))->AsBoolean();
    auto& name = Find<TppDBText>(h, QStringLiteral("ArrName"));
    name.SetVisible(nameList);
    name.SetHeight(nameList ? MainNameHeight : 0);
    SetMainNoteMemos(h, !cbShowMainNote->isHidden() && cbShowMainNote->isChecked() && cbShowMainNote->isEnabled());
}

void TRoomInhouse::BuildLayout()
{
    TppReport& r = ReportInHouse;
    SetupLayout(r, QStringLiteral("ReportInHouse"), pplReservations, TppOrientation::poPortrait, 6.0, 12.7, 6.0, 7.54);
    AddHeaderTexts(r, [this] { return Title(); }, [this] { return GetStatusText(); },
                   [this] { return GetTypeText(); });
    r.Header().SetHeight(HeaderHeight);
    TppBand& d = r.Detail();
    d.SetHeight(LineHeight + 0.4);
    using A = TppTextAlignment;
    AddColumns(r.Header(), ColumnTop, &d, 0,
               {{"RoomNumber", "Room", "no.", "RoomNumber", 0, 10}, {"RoomType", "Room", "Type", "RoomType", 10, 10},
                {"StatusLetter", "S", "T", "BookingStatus", 20, 3}, {"NameToPrint", "Name", "", "NameToPrint", 23, 36},
                {"Company", "Company", "", "Company", 59, 24}, {"CountryCode", "Country", "", "CountryCode", 83, 8},
                {"NumberOfRooms", "Pcs", "", "NumberOfRooms", 91, 6, A::taRightJustified},
                {"Pax", "Pax", "", "Pax", 97, 6, A::taRightJustified},
                {"Product", "Product", "", "Product", 104, ProductWithPrices},
                {"Price", "Price", "", "Price", 117, 14, A::taRightJustified},
                {"TotalPrice", "Total", "Price", "TotalPrice", 131, 16, A::taRightJustified},
                {"ArrivalDate", "Arr.", "Date", "ArrivalDate", 148, 11}, {"DepartureDate", "Dep.", "Date", "DepartureDate", 159, 11},
                {"NumberOfDay", "Days", "", "NumberOfDay", 170, 6, A::taRightJustified},
                {"Reference", "Ref. no.", "", "ReferenceNumber", 177, 21}});
    Find<TppDBText>(d, QStringLiteral("StatusLetter")).OnGetText = [this](QString& t) {
        t = StatusLetter(I("BookingStatus"));
    };
    Find<TppDBText>(d, QStringLiteral("ArrivalDate")).OnGetText = [this](QString& t) { t = DayMonth(D("ArrivalDate"), true); };
    Find<TppDBText>(d, QStringLiteral("DepartureDate")).OnGetText = [this](QString& t) {
        t = DayMonth(D("DepartureDate"), true);
    };
    Find<TppDBText>(d, QStringLiteral("Reference")).OnGetText = [this](QString& t) { t = ReferenceColumnText(); };
    auto& created = d.AddLabel(QString(), 23, 0, 36);
    created.SetName(QStringLiteral("CreatedText"));
    created.SetVisible(false);
    created.OnGetText = [this](QString& t) { t = DateToStr(TString::ToDateTime(S("Created"))); };
    for (const char* name : {"Price", "TotalPrice"})
        ItalicWhenOverwritten(Find<TppDBText>(d, QString::fromLatin1(name)));
    auto& guestType = d.AddDBText(QStringLiteral("GuestType"), 131, 0, 16);
    guestType.SetName(QStringLiteral("GuestTypeColumn"));
    AddNoteMemos(r, 23, 150);
    const double top = d.Height();
    d.AddDBMemo(QStringLiteral("GuestAddressComplete"), 23, top, 150, 0).SetName(QStringLiteral("mmGuestAddress"));
    d.AddDBMemo(QStringLiteral("GuestFlagText"), 23, top, 150, 0).SetName(QStringLiteral("mmGuestFlag"));
    d.BeforePrint = [this] { SetDetailRegions(); };

    TppGroup& first = r.AddGroup();
    first.OnGetBreakValue = [this] { return FirstGroupValue(); };
    TppBand& f = first.Footer();
    f.SetHeight(9);
    f.AddHLine(91, 0, 85, 0.5).SetName(QStringLiteral("lnGroupFooter"));
    const std::pair<const char*, std::pair<double, double>> sums[] = {{"NumberOfRooms", {91, 6}},
                                                                      {"Pax", {97, 6}},
                                                                      {"Price", {117, 14}},
                                                                      {"TotalPrice", {131, 16}},
                                                                      {"NumberOfDay", {170, 6}}};
    for (const auto& [field, box] : sums) {
        auto& sum = f.AddDBCalc(QString::fromLatin1(field), box.first, 0.5, box.second);
        sum.SetName(QStringLiteral("sum") + QString::fromLatin1(field));
        if (QByteArray(field) == "Pax")
            SumPersonsOnce(sum);
    }
    const std::pair<const char*, const char*> labelled[] = {
        {"Total pcs", "NumberOfRooms"}, {"Total pax", "Pax"}, {"Total price", "Price"}, {"Total totalprice", "TotalPrice"}};
    double left = 0;
    for (const auto& [caption, field] : labelled) {
        auto& label = f.AddLabel(tr(caption), left, 4.5, 22);
        label.SetName(QStringLiteral("lbl") + QString(QString::fromLatin1(caption)).remove(QLatin1Char(' ')));
        // Named apart from the column sums above ("sum" and the field), which they would
        // otherwise repeat: "sumTotal" and Price is "sum" and TotalPrice.
        auto& sum = f.AddDBCalc(QString::fromLatin1(field), left + 20, 4.5, 18);
        sum.SetName(QStringLiteral("sumGroup") + QString::fromLatin1(field));
        if (QByteArray(field) == "Pax")
            SumPersonsOnce(sum);
        left += 40;
    }
    auto& dayPrice = f.AddLabel(QString(), 160, 4.5, 18, A::taRightJustified);
    dayPrice.SetName(QStringLiteral("lblDayTotalPrice"));
    dayPrice.OnGetText = [this](QString& t) { t = FormatFloat(TMiscSMX::PriceDisplayFormat(), fDayTotalPrice.ToDouble()); };
    auto& dayTotal = f.AddLabel(QString(), 178, 4.5, 20, A::taRightJustified);
    dayTotal.SetName(QStringLiteral("lblDayTotalTotalPrice"));
    dayTotal.OnGetText = [this](QString& t) {
        t = FormatFloat(TMiscSMX::PriceDisplayFormat(), fDayTotalTotalPrice.ToDouble());
    };

    TppBand& bh = AddBookingGroup(r, 23, 150).Header();
    bh.BeforePrint = [this] { SetBookingHeader(); };
    TppGroup& room = r.AddGroup(QStringLiteral("GroupByRoomNumber"));
    room.SetKeepTogether(true);
    TppGroup& parent = AddParentRoomGroup(r);
    ShowParentRoomHeadForSubRooms(parent);
    AddVATAndPageFooter(r);
    ApplyExcelHeaderRule(r, HeaderHeight);
}

void TRoomInhouse::ApplyPrintOptions()
{
    TppReport& r = ReportInHouse;
    TppBand& d = r.Detail();
    TppBand& h = r.Header();
    ppReportIvska.SetDeviceType(ppPrinterDevice);
    const bool prices = cbPrices->isChecked();
    Find<TppDBText>(d, QStringLiteral("Product")).SetWidth(prices ? ProductWithPrices : ProductWithoutPrices);
    for (const char* name : {"lblRoomNumber2", "lblIvRoom2"})
        for (TppReport* layout : {&ReportInHouse, &ppReportIvska})
            if (auto* l = dynamic_cast<TppLabel*>(layout->Header().FindComponent(QString::fromLatin1(name))))
                l->SetCaption(RoomNoHeader());
    TppGroup& first = r.Groups(0);
    first.SetNewPage(sbPagePerDay->isChecked());
    first.Footer().SetVisible(!rbGroupByRoomNumberGroup->isChecked());
    for (TppReport* layout : {&ReportInHouse, &ppReportIvska})
        SetExtraLines(*layout);
    const bool footer = FooterVisibleForOutput();
    r.Footer().SetVisible(footer);
    ppReportIvska.Footer().SetVisible(footer);
    const bool roomNumberSort = !cbShowBeds->isHidden() && rbtn_Sort_RoomNumber->isChecked();
    r.Groups(3).Header().SetVisible(roomNumberSort);
    Find<TppLine>(d, QStringLiteral("lnDetail"))
        .SetVisible(THotelSetupTX::SettingBool(TSetting::hsShowExtraLineOnReports, LoginHotel()));

    // Formats and the price columns.
    const QString price = TMiscSMX::PriceDisplayFormat();
    for (const char* name : {"sumNumberOfRooms", "sumPax", "sumGroupNumberOfRooms", "sumGroupPax"})
        Find<TppDBCalc>(first.Footer(), QString::fromLatin1(name)).SetDisplayFormat(CountFormat);
    for (const char* name : {"sumPrice", "sumTotalPrice", "sumGroupPrice", "sumGroupTotalPrice"})
        Find<TppDBCalc>(first.Footer(), QString::fromLatin1(name)).SetDisplayFormat(price);
    for (const char* name : {"Price", "TotalPrice"}) {
        Find<TppDBText>(d, QString::fromLatin1(name)).SetDisplayFormat(price);
        Find<TppDBText>(d, QString::fromLatin1(name)).SetVisible(prices);
    }
    Find<TppDBText>(d, QStringLiteral("GuestTypeColumn")).SetVisible(!prices);
    for (const char* name : {"lblPrice", "lblTotalPrice", "lblTotalPrice2"})
        Find<TppLabel>(h, QString::fromLatin1(name)).SetVisible(prices);
    const bool rooms = !edRoomNumber->text().isEmpty();
    for (const char* name : {"sumPrice", "sumTotalPrice", "lblTotalprice", "sumGroupPrice", "sumGroupTotalPrice",
                             "lblTotaltotalprice", "lblDayTotalPrice", "lblDayTotalTotalPrice"})
        if (TppComponent* c = first.Footer().FindComponent(QString::fromLatin1(name)))
            c->SetVisible(prices && !rooms);
    for (const char* name : {"sumNumberOfRooms", "sumPax", "lnGroupFooter"})
        Find<TppComponent>(first.Footer(), QString::fromLatin1(name)).SetVisible(!(prices && sbPagePerDay->isChecked() && rooms));
    // Reset the group sums per group when each group has its page.
    for (int i = 0; i < first.Footer().ComponentCount(); ++i)
        if (auto* calc = dynamic_cast<TppDBCalc*>(first.Footer().Components(i))) {
            if (sbPagePerDay->isChecked())
                calc->SetResetGroup(&first);
            else
                calc->SetResetType(TppResetType::rtNever);
        }
    // Reference and company columns.
    Find<TppLabel>(h, QStringLiteral("lblReference")).SetCaption(cbAltResNo->isChecked() ? tr("Alt res.no") : tr("Ref. no."));
    auto& company = Find<TppDBText>(d, QStringLiteral("Company"));
    auto& companyHead = Find<TppLabel>(h, QStringLiteral("lblCompany"));
    auto& nameHead = Find<TppLabel>(h, QStringLiteral("lblNameToPrint"));
    const bool pos = cbShowPOS->isChecked();
    Find<TppLabel>(d, QStringLiteral("CreatedText")).SetVisible(pos);
    Find<TppDBText>(d, QStringLiteral("NameToPrint")).SetVisible(!pos && cbShowNames->isChecked());
    nameHead.SetCaption(pos ? tr("Created") : tr("Name"));
    if (pos) {
        companyHead.SetCaption(THeader::GetPOSHeader(true, true));
        company.SetDataField(QStringLiteral("PointOfSale"));
    } else if (cbShowAddress->isChecked() || cbShowCellPhone->isChecked()) {
        companyHead.SetCaption(tr("Cell"));
        company.SetDataField(QStringLiteral("GuestCell"));
    } else {
        companyHead.SetCaption(tr("Company"));
        company.SetDataField(QStringLiteral("Company"));
    }
}

TppReport* TRoomInhouse::PrepareNew()
{
    if (!StartPreparation())
        return nullptr;
    setUpdatesEnabled(false);
    const auto unlock = qScopeGuard([this] { setUpdatesEnabled(true); });
    const bool exportFile = !cbKVXStyle->isChecked() && AskForGuestDataFile();
    ShowBuilding(tr("inhouse"));
    TMemQueryTable& list = NewList(TQueryType::qtInHouse);
    CopyCriteriaToList(list, cbShowAddress->isChecked() || cbShowCellPhone->isChecked() || exportFile);
    list.DoIt();
    ApplySubRoomFilter(list, !cbShowRooms->isHidden(), cbShowRooms->isChecked(), cbShowBeds->isChecked());
    CountPersonsOnce(QStringLiteral("DateStamp"));
    list.First();
    if (list.Eof()) {
        TReportBuilderComponent::ShowMessage(tr("No Inhouse reservations in period."));
        return nullptr;
    }
    ApplySortOrder(list);
    CalculateTotals();
    list.First();
    if (exportFile) {
        WriteGuestDataFile(this, list, cbPrices->isChecked(), HotelNameText());
        return nullptr;
    }
    ApplyPrintOptions();
    SetEmailSubject(tr("Inhouse report"), tr("Inhouse on %1 to %2"));
    if (cbIvskaDesign->isChecked())
        return &ppReportIvska;
    if (cbKVXStyle->isChecked())
        return &ppReportKVX;
    return &ReportInHouse;
}
