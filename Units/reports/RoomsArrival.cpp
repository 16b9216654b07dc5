#include "Units/reports/RoomsArrival.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/availability/AllotmentFX.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/MiscSMX.h"
#include "Units/lists/ReportFieldDefs.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reservations/ReservationNoteFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace RoomListReportParts;

namespace {

constexpr double Margins[] = {7.9, 12.7, 7.8, 7.54};   // left, top, right, bottom
constexpr double HeaderHeight = 26.458;
constexpr double ColumnTop = 18.5;
constexpr double LineHeight = 3.6;
constexpr double MainNameHeight = 3.175;
constexpr double ProductWithPrices = 13.758;
constexpr double ProductWithoutPrices = 25.929;
// The portrait list's right-hand columns: the company narrowed so that the last column
// ends at the printable width and its widest head ("Alt res.no" in bold) fits whole.
constexpr double PortraitWidth = 210 - Margins[0] - Margins[2];
constexpr double CompanyLeft = 148, CompanyWidth = 16.5;
constexpr double NameListLeft = CompanyLeft + CompanyWidth, TypeLetterLeft = NameListLeft + 3;
constexpr double BalanceLeft = TypeLetterLeft + 3, BalanceWidth = 11;
constexpr double LastColumnLeft = BalanceLeft + BalanceWidth + 1, LastColumnWidth = PortraitWidth - LastColumnLeft;
constexpr double MasterLabelHeight = 4.022, MasterNumberHeight = 3.969, MasterLineHeight = 2.381;
constexpr int MaxMinRooms = 9999;
const QString DepositFormat = QStringLiteral("###,###");
// The picture of a guest customer, as the customer windows show it.
const QString GuestPicture = QStringLiteral(":/images/16/CustomerGuest.png");

// A picture that prints on the lines for which AShows says so, and leaves the others blank.
class TRowPicture : public TppImage {
public:
    std::function<bool()> Shows;

protected:
    QImage CurrentImage(TppRenderContext& ACtx) override
    {
        return Shows && Shows() ? TppImage::CurrentImage(ACtx) : QImage();
    }
};

}   // namespace

TRoomsArrivalSpec1::TRoomsArrivalSpec1(QWidget* AOwner, const QString& AReportName)
    : TRoomListWindow(AOwner, AReportName)
{
    setWindowTitle(tr("Arrivals - Rooms1"));
    cbShowArrangementName = AddDisplayToggle("cbShowArrangementName", tr("Arrangement name"), true);
    cbShowDepDiff = AddDisplayToggle("cbShowDepDiff", tr("Deposit diff."));
    cbShowDepDiff->setToolTip(tr("Show deposit difference"));
    ShowAltResInsteadOfAllotment =
        AddDisplayToggle("ShowAltResInsteadOfAllotment", tr("Alt res instead of allotment"), true);
    cbShowCountryCode = AddDisplayToggle("cbShowCountryCode", tr("Country code"));
    cbShowGuestIcon = AddDisplayToggle("cbShowGuestIcon", tr("Guest"));
    connect(cbShowGuestIcon, &QCheckBox::toggled, this, [this](bool AOn) {
        if (AOn)
            cbShowCountryCode->setChecked(false);
    });
    connect(cbShowCountryCode, &QCheckBox::toggled, this, [this](bool AOn) {
        if (AOn)
            cbShowGuestIcon->setChecked(false);
    });
    QWidget* display = Criteria()->DisplayPanel()->widget();
    rbPortrait = new QRadioButton(tr("Portrait"), display);
    rbPortrait->setObjectName(QStringLiteral("rbPortrait"));
    rblandscape1 = new QRadioButton(tr("Landscape"), display);
    rblandscape1->setObjectName(QStringLiteral("rblandscape1"));
    auto* orientation = new QButtonGroup(this);
    orientation->addButton(rbPortrait);
    orientation->addButton(rblandscape1);
    QVBoxLayout* d = Criteria()->Contents(TUsageType::utDisplay);
    d->insertWidget(d->count() - 1, rbPortrait);
    d->insertWidget(d->count() - 1, rblandscape1);
    rbPortrait->setChecked(true);

    rbSortByMainCourseReservation = AddSortToggle("rbSortByMainCourseReservation", tr("Main Course reservation"));
    rbSortByGuestType = AddSortToggle("rbSortByGuestType", tr("Guest Type"));
    for (QRadioButton* r : {rbtn_Sort_Alfa, rbtn_Sort_GrpAlpha, rbtn_Sort_Date, rbtn_Sort_Ref, rbtn_Sort_RoomNumber,
                            rbtn_Group_HRes, rbSortByMainCourseReservation, rbSortByFirstName, rbSortByGuestType})
        connect(r, &QRadioButton::clicked, this, [this, r] { SortToggleClicked(r); });

    QWidget* filters = Criteria()->FilterPanel()->widget();
    auto* minRooms = new QLabel(tr("Min number of rooms"), filters);
    spedMinNrRooms = new QSpinBox(filters);
    spedMinNrRooms->setObjectName(QStringLiteral("spedMinNrRooms"));
    spedMinNrRooms->setRange(0, MaxMinRooms);
    FilterLayout()->insertWidget(FilterLayout()->count() - 1, minRooms);
    FilterLayout()->insertWidget(FilterLayout()->count() - 1, spedMinNrRooms);
    auto* allotments = new QVBoxLayout;
    FilterLayout()->insertLayout(FilterLayout()->count() - 1, allotments);
    cxccbAllotment = AddCodeCombo(filters, allotments, "cxccbAllotment", tr("Allotment"));

    BuildPortrait();
    BuildLandscape();
    BuildIvskaAndKVXLayouts(tr("Arrivals on %1"));
}

TRoomsArrivalSpec1::~TRoomsArrivalSpec1() = default;

int TRoomsArrivalSpec1::ReportAutomationReportType() const { return int(TReportAutomationReportType::rartArrivalsRooms); }

void TRoomsArrivalSpec1::Creating()
{
    TRoomListWindow::Creating();
    const int hotel = LoginHotel();
    cbShowDepDiff->setChecked(THotelSetupTX::SettingBool(TSetting::hsShowDepositOnArrivalPlan, hotel));
    rbSortByMainCourseReservation->setVisible(
        THotelSetupTX::SettingBool(TSetting::hsInternalCourseProduction, hotel));
    if (GetLoginSMX().SignedIn())
        FillCodeCombo(cxccbAllotment, *TAllotmentFX::Shared(), [](auto& p) { return p.Name(); },
                      [](auto& p) { return p.AllotmentNumber(); });
    rbtn_Sort_GrpAlpha->setChecked(true);
    for (QRadioButton* r : {rbtn_Sort_Alfa, rbtn_Sort_GrpAlpha, rbtn_Sort_Date, rbtn_Sort_Ref, rbtn_Sort_RoomNumber,
                            rbSortByGuestType, rbtn_Group_HRes})
        if (r->isChecked()) {
            SortToggleClicked(r);
            break;
        }
}

void TRoomsArrivalSpec1::AfterConstruction()
{
    TRoomListWindow::AfterConstruction();
    // The hotel list is filled now.
    UpdateRoomInRoomCaptions();
}

void TRoomsArrivalSpec1::SetFormComponents()
{
    TRoomListWindow::SetFormComponents();
    const int hotel = LoginHotel();
    spedMinNrRooms->setValue(0);
    cbShowDepDiff->setChecked(THotelSetupTX::SettingBool(TSetting::hsShowDepositOnArrivalPlan, hotel));
    cbPrices->setChecked(THotelSetupTX::SettingBool(TSetting::hsShowPricesInArrivalsReports, hotel));
    cbShowCountryCode->setChecked(false);
    for (QCheckBox* c : {ShowAltResInsteadOfAllotment, cbShowArrangementName})
        c->setChecked(true);
    rbPortrait->setChecked(true);
    rbtn_Sort_GrpAlpha->setChecked(true);
    SortToggleClicked(rbtn_Sort_GrpAlpha);
    cxccbAllotment->SetUnCheckedAll();
}

void TRoomsArrivalSpec1::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TRoomListWindow::PropSaveMain1SaveProperties(AFile, AKey);
    AFile.WriteString(AKey, TMiscSMX::Allotment, CheckedCSV(cxccbAllotment));
}

void TRoomsArrivalSpec1::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TRoomListWindow::PropSaveMain1ReadProperties(AFile, AKey);
    if (AFile.SectionExists(AKey))
        SetCheckedCSV(cxccbAllotment, AFile.ReadString(AKey, TMiscSMX::Allotment, QString()));
}

void TRoomsArrivalSpec1::SortToggleClicked(QRadioButton* AToggle)
{
    if (AToggle == rbtn_Sort_GrpAlpha || AToggle == rbtn_Sort_Ref || AToggle == rbSortByFirstName) {
        sbPagePerDay->setText(tr("Page per day"));
        ShowAltResInsteadOfAllotment->setText(tr("Alt res instead of allotment"));
        cbShowArrangementName->setChecked(true);
    } else if (AToggle == rbSortByMainCourseReservation) {
        sbPagePerDay->setText(tr("Page per Main res."));
        ShowAltResInsteadOfAllotment->setText(tr("Segment instead of allotment"));
        cbShowArrangementName->setChecked(false);
    } else if (AToggle == rbSortByGuestType) {
        sbPagePerDay->setText(tr("Page per guest type"));
        ShowAltResInsteadOfAllotment->setText(tr("Guest type instead of allotment"));
        cbShowArrangementName->setChecked(false);
    } else {
        cbShowArrangementName->setChecked(false);
    }
}

void TRoomsArrivalSpec1::SetFromDate(TDateTime AValue)
{
    TRoomListWindow::SetFromDate(AValue);
    ApplyStatusPreset();
}

void TRoomsArrivalSpec1::SetToDate(TDateTime AValue) { TRoomListWindow::SetToDate(AValue); }

void TRoomsArrivalSpec1::ApplyStatusPreset()
{
    const int system = DayNumber(THotelSetupTX::SystemDateGet());
    const int from = DayNumber(FromDate());
    if (from == system) {
        bbtnDefaultStatusClick();
        return;
    }
    const bool before = from < system;
    const bool booking = !before || DayNumber(ToDate()) >= system;
    for (QCheckBox* c : {cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ})
        c->setChecked(booking);
    for (QCheckBox* c : {cbInHouse, cbOutOfHouse, cbXCancelled, cbNoShow})
        c->setChecked(before);
}

void TRoomsArrivalSpec1::CopyCriteriaToList(TMemQueryTable& L) const
{
    L.Close();
    CopySharedCriteria(L);
    L.Criteria.SetArrivalTime(meArrivalsBefore->text());
    L.Criteria.Products = GetProductNumberCSV(ProductNames->text());
    L.Criteria.QueryType = TQueryType::qtArrivalDate;
    L.RoomCriteria.MinNrOfRooms = spedMinNrRooms->value();
    L.RoomCriteria.MinRooms = spedMinNrRooms->value();
    L.RoomCriteria.GroupList = spedMinNrRooms->value() > 0;
    L.RoomCriteria.IncludeGroupSeperator = cbShowArrangementName->isChecked();
    L.Criteria.PagePerDay = sbPagePerDay->isChecked();
    L.Criteria.includeDeposit = cbShowDepDiff->isChecked();
    L.RoomCriteria.IncludeDayReservations = true;
    L.Criteria.AllotmentCSV = CheckedCSV(cxccbAllotment);
    L.RoomCriteria.GroupByMainCourseReservation = !rbSortByMainCourseReservation->isHidden() &&
                                                  rbSortByMainCourseReservation->isChecked();
    L.RoomCriteria.IncludeTessoraInfo = FIncludeExtInfo;
    L.RoomCriteria.IncludeAdditionalResInfo = FIncludeExtInfo || rblandscape1->isChecked();
}

QString TRoomsArrivalSpec1::SortIndexFieldNames() const
{
    const bool perDay = sbPagePerDay->isChecked();
    const bool beds = !cbShowBeds->isHidden();
    if (rbtn_Sort_Alfa->isChecked() || rbSortByFirstName->isChecked())
        return perDay ? QStringLiteral("ArrivalDate;FullName;ReferenceNumber;GuestNumber")
                      : QStringLiteral("FullName;ReferenceNumber;GuestNumber");
    if (rbtn_Sort_GrpAlpha->isChecked())
        return perDay ? QStringLiteral("ArrivalDate;UnikArrName;SortNameToPrint;ReferenceNumber;TagNumber;Company;GuestNumber")
                      : QStringLiteral("UnikArrName;SortNameToPrint;ReferenceNumber;TagNumber;Company;GuestNumber");
    if (rbtn_Sort_Date->isChecked())
        return QStringLiteral("ArrivalDate;ArrivalTime;ReferenceNumber");
    if (rbtn_Sort_Ref->isChecked())
        return perDay ? QStringLiteral("ArrivalDate;ReferenceNumber;GuestNumber;RoomNumberSort")
                      : QStringLiteral("ReferenceNumber;GuestNumber;RoomNumberSort");
    if (rbtn_Sort_RoomNumber->isChecked()) {
        if (perDay)
            return beds ? QStringLiteral("ArrivalDate;MasterRoomNumber;SubRoomNumber;ReferenceNumber;GuestNumber")
                        : QStringLiteral("ArrivalDate;RoomNumberSort;ReferenceNumber;GuestNumber");
        return beds ? QStringLiteral("MasterRoomNumber;SubRoomNumber;ReferenceNumber;GuestNumber")
                    : QStringLiteral("RoomNumberSort;ReferenceNumber;GuestNumber");
    }
    if (rbSortByGuestType->isChecked())
        return perDay ? QStringLiteral("GuestType;RoomNumberSort;ArrivalDate;ReferenceNumber;GuestNumber")
                      : QStringLiteral("GuestType;ReferenceNumber;GuestNumber");
    if (rbSortByMainCourseReservation->isChecked())
        return QStringLiteral("ReferenceNumber;GuestNumber;RoomNumberSort");
    return {};
}

QString TRoomsArrivalSpec1::FirstGroupBreak() const
{
    return rbSortByGuestType->isChecked() ? QStringLiteral("GuestType") : QStringLiteral("ArrivalDate");
}

QString TRoomsArrivalSpec1::Title() const
{
    if (sbPagePerDay->isChecked())
        return tr("Arrivals on %1").arg(DateToStr(D("ArrivalDate")));
    return tr("%1 on period: %2 to %3").arg(tr("Arrivals"), DateToStr(FromDate()), DateToStr(ToDate()));
}

bool TRoomsArrivalSpec1::GroupLine() const
{
    return rbtn_Sort_GrpAlpha->isChecked() && I("GuestNumber") == 0 && B("NameList");
}

void TRoomsArrivalSpec1::SetNoteRegions(TppDBMemo& AReception, TppDBMemo& AArrangement, TppDBMemo& ASales)
{
    const bool mainNote = !cbShowMainNote->isHidden() && cbShowMainNote->isChecked();
    const bool group = GroupLine();
    if (S("ReceptionNote").isEmpty())
        AReception.SetVisible(false);
    else if (cbReceptionNote->isChecked())
        AReception.SetVisible(!group || mainNote);
    else
        AReception.SetVisible(mainNote);
    AArrangement.SetVisible(!S("ArrangementNote").isEmpty() && cbArrangementNotes->isChecked() && !group);
    ASales.SetVisible(!S("SalesNote").isEmpty() && cbSalesNotes->isChecked() && !group);
}

void TRoomsArrivalSpec1::SetBookingGroupHeader(const TBookingHeader& AHeader)
{
    AHeader.Rule->SetVisible(cbShowArrangementName->isChecked() || rbtn_Sort_Date->isChecked());
    const bool nameList = B("NameList");
    const bool showName = nameList && cbShowArrangementName->isChecked();
    for (TppDBText* text : AHeader.Texts) {
        text->SetVisible(showName);
        text->SetHeight(showName ? MainNameHeight : 0);
    }
    const bool mainNote = showName && !cbShowMainNote->isHidden() && cbShowMainNote->isChecked();
    QString notes[3];
    if (mainNote)
        TReservationNoteFX::GetAllNote(I("ReferenceNumber"), 0, notes[0], notes[1], notes[2], -1);
    const bool groupNotes = rbtn_Sort_GrpAlpha->isChecked() && nameList;
    const QCheckBox* toggles[] = {nullptr, cbArrangementNotes, cbSalesNotes};
    for (int i = 0; i < 3; ++i) {
        TppMemo& memo = *AHeader.Notes[i];
        const QString text = i == 0 && !notes[0].isEmpty() ? tr("Main ") + notes[0] : notes[i];
        memo.SetLines(text.isEmpty() ? QStringList() : QStringList{text});
        memo.SetVisible(mainNote && !text.isEmpty() && (i == 0 || (toggles[i]->isChecked() && groupNotes)));
    }
}

void TRoomsArrivalSpec1::SetParentRoomHeader(TppGroup& AGroup)
{
    // The header prints per parent room; its components are found once.
    TppBand& h = AGroup.Header();
    h.BeforePrint = [this, &AGroup, label = &Find<TppLabel>(h, QStringLiteral("lblMasterRoom")),
                                   number = &Find<TppDBText>(h, QStringLiteral("MasterRoomNumber")),
                                   line = &Find<TppLine>(h, QStringLiteral("lnMasterRoom"))] {
        const bool whole = I("SubRoomNumber") == -1;
        label->SetCaption(MasterRoomName().isEmpty() ? tr("Master room") : MasterRoomName());
        label->SetVisible(!whole);
        label->SetHeight(whole ? 0 : MasterLabelHeight);
        number->SetVisible(!whole);
        number->SetHeight(whole ? 0 : MasterNumberHeight);
        line->SetVisible(!whole);
        line->SetHeight(whole ? 0 : MasterLineHeight);
        AGroup.Footer().SetVisible(!whole && AGroup.Header().Visible());
    };
}

TppGroup& TRoomsArrivalSpec1::AddListGroupsAndTexts(TppReport& r, bool AWithYear, double ANoteLeft, double ANoteWidth,
                                                   double ADepositLeft, double ADepositWidth)
{
    TppBand& d = r.Detail();
    Find<TppDBText>(d, QStringLiteral("Reference")).OnGetText = [this](QString& t) {
        t = ReferenceText(I("ReferenceNumber"), I("GuestNumber"));
    };
    Find<TppDBText>(d, QStringLiteral("ArrivalDate")).OnGetText = [this, AWithYear](QString& t) {
        t = DayMonth(D("ArrivalDate"), AWithYear);
    };
    Find<TppDBText>(d, QStringLiteral("DepartureDate")).OnGetText = [this, AWithYear](QString& t) {
        t = DayMonth(D("DepartureDate"), AWithYear);
    };
    ItalicWhenOverwritten(Find<TppDBText>(d, QStringLiteral("TotalPrice")));
    AddNoteMemos(r, ANoteLeft, ANoteWidth);
    d.BeforePrint = [this, reception = &Find<TppDBMemo>(d, QStringLiteral("mmReceptionNote")),
                     arrangement = &Find<TppDBMemo>(d, QStringLiteral("mmArrangementNote")),
                     sales = &Find<TppDBMemo>(d, QStringLiteral("mmSalesNote"))] { SetNoteRegions(*reception, *arrangement, *sales); };
    TppGroup& first = r.AddGroup();
    first.OnGetBreakValue = [this] { return FList->FieldByName(FirstGroupBreak())->AsString(); };
    TppBand& bh = AddBookingGroup(r, ANoteLeft, ANoteWidth).Header();
    bh.AddDBText(QStringLiteral("MainDepositAmount"), ADepositLeft, 0.5, ADepositWidth, TppTextAlignment::taRightJustified)
        .SetName(QStringLiteral("MainDepositAmount"));
    bh.AddHLine(0, 0, r.PrintableWidth(), 0.25).SetName(QStringLiteral("lnGroup"));
    const TBookingHeader header{&Find<TppLine>(bh, QStringLiteral("lnGroup")),
                                {&Find<TppDBText>(bh, QStringLiteral("ArrName")), &Find<TppDBText>(bh, QStringLiteral("MainDepositAmount"))},
                                {&Find<TppMemo>(bh, QStringLiteral("mmMainNote1")), &Find<TppMemo>(bh, QStringLiteral("mmMainNote2")),
                                 &Find<TppMemo>(bh, QStringLiteral("mmMainNote3"))}};
    bh.BeforePrint = [this, header] { SetBookingGroupHeader(header); };
    return AddParentRoomGroup(r);
}

void TRoomsArrivalSpec1::SetupListLayout(TppReport& r, const QString& AName, TppOrientation AOrientation)
{
    SetupLayout(r, AName, pplReservations, AOrientation, Margins[0], Margins[1], Margins[2], Margins[3]);
    AddHeaderTexts(r, [this] { return Title(); }, [this] { return GetTypeText(); },
                   [this] { return GetStatusText(); });
    r.Header().SetHeight(HeaderHeight);
    r.Header().AddHLine(0, HeaderHeight - 0.5, r.PrintableWidth()).SetName(QStringLiteral("lnHeader"));
    r.Detail().SetHeight(LineHeight + 0.4);
}

void TRoomsArrivalSpec1::BuildPortrait()
{
    TppReport& r = ReportArrivalAll;
    SetupListLayout(r, QStringLiteral("ReportArrivalAll"), TppOrientation::poPortrait);
    TppBand& d = r.Detail();
    using A = TppTextAlignment;
    AddColumns(r.Header(), ColumnTop, &d, 0,
               {{"RoomNumber", "Room", "no.", "RoomNumber", 0, 9}, {"RoomType", "Type", "", "RoomType", 9, 9},
                {"StatusLetter", "S", "T", "BookingStatus", 18, 3}, {ListField::FullName, "Guestname", "", ListField::FullName, 21, 31},
                {"CountryCode1", "Country", "Code", "CountryCode1", 52, 8}, {"Reference", "Ref.no.", "", "ReferenceNumber", 60, 15},
                {"ArrivalDate", "Arrival", "Date", "ArrivalDate", 75, 8}, {"ArrivalTime", "", "Time", "ArrivalTime", 83, 7},
                {"DepartureDate", "Dept.", "Date", "DepartureDate", 90, 8}, {"Days", "Days", "", "Days", 98, 6, A::taRightJustified},
                {"NumberOfRooms", "Pcs", "", "NumberOfRooms", 104, 6, A::taRightJustified},
                {"Pax", "Pax", "", "Pax", 110, 6, A::taRightJustified},
                {"Product", "Product", "", "Product", 117, ProductWithPrices},
                {"TotalPrice", "Total", "Price", "TotalPrice", 131, 16, A::taRightJustified},
                {"Company", "Company", "Agency", "Company", CompanyLeft, CompanyWidth},
                {"NameListFlag", "N", "L", "NameList", NameListLeft, 3},
                {"TypeLetter", "R", "T", "ReservationType", TypeLetterLeft, 3},
                {"Saldo", "Balance", "", "Saldo", BalanceLeft, BalanceWidth, A::taRightJustified},
                {"LastColumn", "Alt res.no", "", "AltResNo", LastColumnLeft, LastColumnWidth}});
    auto& deposit = d.AddDBText(QStringLiteral("DepositAmount"), BalanceLeft, 0, BalanceWidth, A::taRightJustified);
    deposit.SetName(QStringLiteral("DepositAmount"));
    deposit.SetVisible(false);
    auto& allotment = d.AddDBText(QStringLiteral("AllotmentName"), LastColumnLeft, 0, LastColumnWidth);
    allotment.SetName(QStringLiteral("AllotmentName"));
    auto& icon = d.Add(std::make_unique<TRowPicture>());
    icon.SetName(QStringLiteral("GuestIcon"));
    icon.SetPicture(QImage(GuestPicture));
    icon.SetBounds(52, 0, 8, LineHeight);
    icon.SetCenter(true);
    icon.Shows = [this] { return cbShowGuestIcon->isChecked() && S("GuestCustomerNumber") != QStringLiteral("0"); };
    Find<TppDBText>(d, QStringLiteral("StatusLetter")).OnGetText = [this](QString& t) {
        t = StatusLetter(I("BookingStatus"));
    };
    Find<TppDBText>(d, QStringLiteral("TypeLetter")).OnGetText = [this](QString& t) {
        t = TypeLetter(I("ReservationType"));
    };
    Find<TppDBText>(d, QStringLiteral("NameListFlag")).OnGetText = [this](QString& t) {
        t = B("NameList") ? tr("Y") : tr("N");
    };
    TppGroup& parent = AddListGroupsAndTexts(r, false, 21, BalanceLeft - 1 - 21, BalanceLeft, BalanceWidth);
    const std::pair<const char*, double> parentSums[] = {
        {"TotalPrice", 131}, {"Pax", 110}, {"NumberOfRooms", 104}, {"NumberOfDay", 98}};
    for (const auto& [field, left] : parentSums) {
        auto& sum = parent.Footer().AddDBCalc(QString::fromLatin1(field), left, 0, field == parentSums[0].first ? 16 : 6);
        sum.SetName(QStringLiteral("sumParent") + QString::fromLatin1(field));
        sum.SetResetGroup(&parent);
        if (QByteArray(field) == "Pax")
            SumPersonsOnce(sum);
    }
    SetParentRoomHeader(parent);

    TppBand& s = r.Summary();
    s.SetHeight(5);
    s.AddHLine(104, 0, 43);
    const std::pair<const char*, std::pair<double, double>> sums[] = {
        {"NumberOfRooms", {104, 6}}, {"Pax", {110, 6}}, {"TotalPrice", {131, 16}}};
    for (const auto& [field, box] : sums) {
        TppDBCalc& sum = s.AddDBCalc(QString::fromLatin1(field), box.first, 0.5, box.second);
        sum.SetName(QStringLiteral("sum") + QString::fromLatin1(field));
        if (QByteArray(field) == "Pax")
            SumPersonsOnce(sum);
    }
    AddVATAndPageFooter(r);
    ApplyExcelHeaderRule(r, HeaderHeight);
    r.OnStartFirstPass = [this, &r] {
        const bool reception = cbReceptionNote->isChecked() || (!cbShowMainNote->isHidden() && cbShowMainNote->isChecked());
        Find<TppDBMemo>(r.Detail(), QStringLiteral("mmReceptionNote")).SetVisible(reception);
    };
}

void TRoomsArrivalSpec1::BuildLandscape()
{
    TppReport& r = ReportArrivalAllL;
    SetupListLayout(r, QStringLiteral("ReportArrivalAllL"), TppOrientation::poLandscape);
    TppBand& d = r.Detail();
    using A = TppTextAlignment;
    AddColumns(r.Header(), ColumnTop, &d, 0,
               {{"GuestLastName", "Last Name", "", "GuestLastName", 0, 25},
                {"GuestFirstName", "First Name", "", "GuestFirstName", 25, 20},
                {"MethodOfPaymentText", "Payment", "", "MethodOfPaymentText", 45, 18},
                {"ArrivalDate", "Arrival", "Date", "ArrivalDate", 63, 11}, {"ArrivalTime", "", "Time", "ArrivalTime", 74, 8},
                {"DepartureDate", "Dept.", "Date", "DepartureDate", 82, 11}, {"DepartureTime", "", "Time", "DepartureTime", 93, 8},
                {"Reference", "Ref.no.", "", "ReferenceNumber", 101, 16}, {"Adults", "Ad.", "", "Adults", 117, 6, A::taRightJustified},
                {"Children1", "Ch1", "", "Children1", 123, 6, A::taRightJustified},
                {"Children2", "Ch2", "", "Children2", 129, 6, A::taRightJustified},
                {"NumberOfRooms", "Pcs", "", "NumberOfRooms", 135, 6, A::taRightJustified},
                {"Days", "Days", "", "Days", 141, 7, A::taRightJustified}, {"Product", "Product", "", "Product", 148.5, 19.5},
                {"GuestEmail", "Mail address", "", "GuestEmail", 168, 34},
                {"Company", "Company", "Agency", "Company", 202, 24},
                {"MarketSegment", "Segment", "", "MarketSegment", 226, 18},
                {"TotalPrice", "Total", "Price", "TotalPrice", 244, 16, A::taRightJustified},
                {"HotelName", "Hotel", "", "HotelName", 261, 20}});
    TppGroup& parent = AddListGroupsAndTexts(r, true, 25, 200, 244, 16);
    SetParentRoomHeader(parent);
    const std::pair<const char*, double> sums[] = {{"Adults", 117}, {"Children1", 123}, {"Children2", 129},
                                                   {"NumberOfRooms", 135}, {"NumberOfDay", 141}, {"TotalPrice", 244}};
    for (const auto& [field, left] : sums) {
        const double width = QByteArray(field) == "TotalPrice" ? 16 : QByteArray(field) == "NumberOfDay" ? 7 : 6;
        auto& sum = parent.Footer().AddDBCalc(QString::fromLatin1(field), left, 0, width);
        sum.SetName(QStringLiteral("sumParent") + QString::fromLatin1(field));
        sum.SetResetGroup(&parent);
        auto& total = r.Summary().AddDBCalc(QString::fromLatin1(field), left, 0.5, width);
        total.SetName(QStringLiteral("sum") + QString::fromLatin1(field));
        if (field != sums[3].first && field != sums[4].first && field != sums[5].first) {
            // Adults and children: the persons of a line once.
            SumPersonsOnce(sum);
            SumPersonsOnce(total);
        }
    }
    r.Summary().SetHeight(5);
    AddVATAndPageFooter(r);
    ApplyExcelHeaderRule(r, HeaderHeight);
}

bool TRoomsArrivalSpec1::BuildListAndLayout()
{
    TMemQueryTable& list = *FList;
    CopyCriteriaToList(list);
    list.DoIt();
    for (TppReport* r : {&ReportArrivalAll, &ReportArrivalAllL, &ppReportIvska, &ppReportKVX})
        SetExtraLines(*r);
    const bool grouped = rbtn_Sort_GrpAlpha->isChecked();
    for (TppReport* r : {&ReportArrivalAll, &ReportArrivalAllL})
        for (const char* name : {"ArrName", "MainDepositAmount"}) {
            auto& text = Find<TppDBText>(r->Groups(1).Header(), QString::fromLatin1(name));
            text.SetVisible(grouped);
            text.SetHeight(grouped ? MainNameHeight : 0);
        }
    TppBand& pd = ReportArrivalAll.Detail();
    TppBand& ph = ReportArrivalAll.Header();
    const bool deposit = cbShowDepDiff->isChecked();
    Find<TppDBText>(pd, QStringLiteral("Saldo")).SetVisible(!deposit);
    Find<TppDBText>(pd, QStringLiteral("DepositAmount")).SetVisible(deposit);
    Find<TppLabel>(ph, QStringLiteral("lblSaldo")).SetCaption(deposit ? tr("Deposit") : tr("Balance"));
    Find<TppLabel>(ph, QStringLiteral("lblSaldo2")).SetCaption(deposit ? tr("Diff.") : QString());
    if (!list.AnyData() && !cbIvskaDesign->isChecked())
        return false;
    if (cbIvskaDesign->isChecked())
        AddRoomsWithoutLines(list, CheckedHotelNumbers());
    const bool prices = cbPrices->isChecked();
    for (TppReport* r : {&ReportArrivalAll, &ReportArrivalAllL}) {
        Find<TppDBText>(r->Detail(), QStringLiteral("TotalPrice")).SetVisible(prices);
        Find<TppLabel>(r->Header(), QStringLiteral("lblTotalPrice")).SetVisible(prices);
        Find<TppLabel>(r->Header(), QStringLiteral("lblTotalPrice2")).SetVisible(prices);
        Find<TppDBCalc>(r->Summary(), QStringLiteral("sumTotalPrice")).SetVisible(prices);
        Find<TppDBCalc>(r->Groups(2).Footer(), QStringLiteral("sumParentTotalPrice")).SetVisible(prices);
    }
    Find<TppDBText>(pd, QStringLiteral("Product")).SetWidth(prices ? ProductWithPrices : ProductWithoutPrices);
    for (TppReport* r : {&ReportArrivalAll, &ppReportIvska, &ppReportKVX})
        for (const char* name : {"lblRoomNumber2", "lblIvRoom2", "lblKvRoom2"})
            if (auto* l = dynamic_cast<TppLabel*>(r->Header().FindComponent(QString::fromLatin1(name))))
                l->SetCaption(RoomNoHeader());
    list.SetIndexFieldNames(SortIndexFieldNames());
    list.First();
    // Country code and the last column.
    Find<TppDBText>(pd, QStringLiteral("CountryCode1")).SetVisible(cbShowCountryCode->isChecked());
    Find<TppLabel>(ph, QStringLiteral("lblCountryCode1")).SetVisible(cbShowCountryCode->isChecked());
    Find<TppLabel>(ph, QStringLiteral("lblCountryCode12")).SetVisible(cbShowCountryCode->isChecked());
    const bool alternative = ShowAltResInsteadOfAllotment->isChecked();
    auto& last = Find<TppDBText>(pd, QStringLiteral("LastColumn"));
    last.SetVisible(alternative);
    Find<TppDBText>(pd, QStringLiteral("AllotmentName")).SetVisible(!alternative);
    auto& head1 = Find<TppLabel>(ph, QStringLiteral("lblLastColumn"));
    auto& head2 = Find<TppLabel>(ph, QStringLiteral("lblLastColumn2"));
    if (!alternative) {
        head1.SetCaption(tr("Allotment"));
        head2.SetCaption(QString());
    } else if (rbSortByGuestType->isChecked()) {
        last.SetDataField(QStringLiteral("GuestType"));
        head1.SetCaption(tr("Guest"));
        head2.SetCaption(tr("Type"));
    } else if (rbSortByMainCourseReservation->isChecked()) {
        last.SetDataField(QStringLiteral("MarketSegment"));
        head1.SetCaption(tr("Guest"));
        head2.SetCaption(tr("Segment"));
    } else {
        last.SetDataField(QStringLiteral("AltResNo"));
        head1.SetCaption(tr("Alt res.no"));
        head2.SetCaption(QString());
    }
    return true;
}

void TRoomsArrivalSpec1::ApplyPrintOptions()
{
    const bool footer = FooterVisibleForOutput();
    const QString price = TMiscSMX::PriceDisplayFormat();
    const bool extraLine = THotelSetupTX::SettingBool(TSetting::hsShowExtraLineOnReports, LoginHotel());
    const bool names = cbShowNames->isChecked();
    for (TppReport* r : {&ReportArrivalAll, &ReportArrivalAllL, &ppReportIvska, &ppReportKVX})
        r->Footer().SetVisible(footer);
    for (TppReport* r : {&ReportArrivalAll, &ReportArrivalAllL}) {
        Find<TppDBText>(r->Detail(), QStringLiteral("TotalPrice")).SetDisplayFormat(price);
        Find<TppDBText>(r->Groups(1).Header(), QStringLiteral("MainDepositAmount")).SetDisplayFormat(price);
        Find<TppDBCalc>(r->Summary(), QStringLiteral("sumTotalPrice")).SetDisplayFormat(price);
        Find<TppDBCalc>(r->Groups(2).Footer(), QStringLiteral("sumParentTotalPrice")).SetDisplayFormat(price);
        Find<TppLine>(r->Detail(), QStringLiteral("lnDetail")).SetVisible(extraLine);
        Find<TppLine>(r->Header(), QStringLiteral("lnHeader")).SetVisible(!cbShowArrangementName->isChecked());
        Find<TppDBText>(r->Detail(), QStringLiteral("Company")).SetVisible(names);
    }
    Find<TppDBText>(ReportArrivalAll.Detail(), QStringLiteral("Saldo")).SetDisplayFormat(price);
    Find<TppDBText>(ReportArrivalAll.Detail(), QStringLiteral("DepositAmount")).SetDisplayFormat(DepositFormat);
    Find<TppDBText>(ReportArrivalAll.Detail(), QString::fromLatin1(ListField::FullName)).SetVisible(names);
    Find<TppDBText>(ReportArrivalAllL.Detail(), QStringLiteral("GuestFirstName")).SetVisible(names);
    Find<TppDBText>(ReportArrivalAllL.Detail(), QStringLiteral("GuestLastName")).SetVisible(names);
    Find<TppDBText>(ppReportIvska.Detail(), QStringLiteral("IvFullName")).SetVisible(names);
    Find<TppDBText>(ppReportKVX.Detail(), QStringLiteral("KvName")).SetVisible(names);
}

TppReport* TRoomsArrivalSpec1::PrepareNew()
{
    if (!StartPreparation())
        return nullptr;
    setUpdatesEnabled(false);
    const auto unlock = qScopeGuard([this] { setUpdatesEnabled(true); });
    ShowBuilding(tr("arrival"));
    FIncludeExtInfo = AskForGuestDataFile();
    NewList(TQueryType::qtArrivalDate);
    const bool built = BuildListAndLayout();
    const bool roomNumberSort = !cbShowBeds->isHidden() && rbtn_Sort_RoomNumber->isChecked();
    for (TppReport* r : {&ReportArrivalAll, &ReportArrivalAllL, &ppReportIvska})
        r->SetDeviceType(ppPrinterDevice);
    for (TppReport* r : {&ReportArrivalAll, &ReportArrivalAllL}) {
        r->Groups(0).SetNewPage(sbPagePerDay->isChecked());
        r->Groups(2).Header().SetVisible(roomNumberSort);
        r->Groups(2).Footer().SetVisible(roomNumberSort);
    }
    ApplySubRoomFilter(*FList, !cbShowRooms->isHidden(), cbShowRooms->isChecked(), cbShowBeds->isChecked());
    CountPersonsOnce(QStringLiteral("ArrivalDate"));
    FList->First();
    if (!built || (FList->Eof() && !cbIvskaDesign->isChecked())) {
        TReportBuilderComponent::ShowMessage(tr("No Reservations arriving today."));
        return nullptr;
    }
    if (FIncludeExtInfo) {
        WriteGuestDataFile(this, *FList, cbPrices->isChecked(), HotelNameText());
        return nullptr;
    }
    ApplyPrintOptions();
    SetEmailSubject(tr("Arrivals report"), tr("Arrivals on %1 to %2"));
    if (rblandscape1->isChecked())
        return &ReportArrivalAllL;
    if (cbIvskaDesign->isChecked())
        return &ppReportIvska;
    if (cbKVXStyle->isChecked())
        return &ppReportKVX;
    return &ReportArrivalAll;
}
