#include "Units/reports/economy/StudentListUnit_W10.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/customers/CustomerFX.h"
#include "Units/customers/HotelSMX.h"
#include "Units/dataclasses/GuestTypeFX.h"
#include "Units/foundation/StringsCL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/login/LoginSMX.h"
#include "Units/products/ProductFX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reservations/SegmentFX.h"
#include "Units/settings/HotelHeader.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace RoomListReportParts;

namespace {

// What the "A" button writes before the room numbers: the field then holds no number list.
const QString AllRoomsMarker = QStringLiteral("NONE,");
constexpr int NoHotel = -1;

}   // namespace

TStudentList::TStudentList(QWidget* AOwner, const QString& AReportName)
    : TADIListsStandardMDIForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Statistic - Student List"));
    pplReservations = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("pplReservations"));
    QWidget* filters = Criteria()->FilterPanel()->widget();
    CustomerNumbers = AddFilterEdit("CustomerNumbers", tr("Customer number (no1,no2,no3)"));
    AcceptNumberList(CustomerNumbers);
    ProductNames = AddFilterEdit("ProductNames", tr("Product"));
    sbbtnProdSearch = new QPushButton(tr("Search"), filters);
    sbbtnProdSearch->setObjectName(QStringLiteral("sbbtnProdSearch"));
    FilterLayout()->insertWidget(FilterLayout()->count() - 1, sbbtnProdSearch);
    connect(sbbtnProdSearch, &QPushButton::clicked, this, [this] { SearchForProduct(); });

    edRoomNumber = AddRoomNumberEdit("edRoomNumber", tr("Room numbers"), btnRoomsAll, btnRoomsNone);
    connect(btnRoomsAll, &QPushButton::clicked, this, [this] { btnRoomsAllClick(); });

    auto* codes = new QVBoxLayout;
    FilterLayout()->insertLayout(FilterLayout()->count() - 1, codes);
    cbSegment = AddCodeCombo(filters, codes, "cbSegment", tr("Segment"));
    cbGuestType = AddCodeCombo(filters, codes, "cbGuestType", tr("Guest type"));

    QWidget* display = Criteria()->DisplayPanel()->widget();
    QVBoxLayout* d = Criteria()->Contents(TUsageType::utDisplay);
    const auto toggle = [&](const char* AName, const QString& ACaption) {
        auto* c = new QCheckBox(ACaption, display);
        c->setObjectName(QString::fromLatin1(AName));
        d->insertWidget(std::max(0, d->count() - 1), c);
        return c;
    };
    cbIncludeChildren1 = toggle("cbIncludeChildren1", tr("Include children 1"));
    cbIncludeChildren2 = toggle("cbIncludeChildren2", tr("Include children 2"));
    cbIncludeDayReservations = toggle("cbIncludeDayReservations", tr("Include dayroom"));
    cbIncludeDepartures = toggle("cbIncludeDepartures", tr("Include departures"));

    // The list prints by course and name alone.
    HideNotesAndPageControls();
    for (QRadioButton* r : {rbtn_Sort_Alfa, rbtn_Sort_GrpAlpha, rbtn_Sort_Date, rbtn_Sort_Ref, rbtn_Sort_RoomNumber})
        r->hide();
    // With every sort toggle hidden, so is their panel: the filters get its room.
    Criteria()->SortByPanel()->hide();
    Criteria()->MenuButton(TUsageType::utSortBy)->hide();
    if (auto* button = findChild<QPushButton*>(QStringLiteral("bbtnDefaultStatus"))) {
        disconnect(button, &QPushButton::clicked, nullptr, nullptr);
        connect(button, &QPushButton::clicked, this, [this] { bbtnDefaultStatusClick(); });
    }
    BuildLayout();
}

TStudentList::~TStudentList() = default;

void TStudentList::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    const int hotel = LoginHotel();
    if (THotelSetupTX::SettingBool(TSetting::hsPatientHotel, hotel)) {
        cbIncludeDayReservations->setChecked(true);
        cbIncludeDepartures->setChecked(true);
    } else {
        cbIncludeDepartures->setChecked(THotelSetupTX::SettingBool(TSetting::hsShowDepartures, hotel));
    }
    bbtnSelectAllTypesClick(true);
    bbtnDefaultStatusClick();
    if (GetLoginSMX().SignedIn()) {
        FillCodeCombo(cbSegment, *TSegmentFX::Shared(), [](auto& p) { return p.Description(); }, [](auto& p) { return p.Number(); });
        FillCodeCombo(cbGuestType, *TGuestTypeFX::Shared(), [](auto& p) { return p.Description(); },
                      [](auto& p) { return p.TypeNumber(); });
    }
    // The list is one school's: a click keeps only the clicked hotel.
    auto previous = rcblHotel->OnClickCheck;
    rcblHotel->OnClickCheck = [previous](TCheckListBox& ASender, int AIndex) {
        if (AIndex >= 0)
            for (int i = 0; i < ASender.Count(); ++i)
                ASender.SetChecked(i, i == AIndex);
        if (previous)
            previous(ASender, AIndex);
    };
}

void TStudentList::showEvent(QShowEvent* AEvent)
{
    TADIListsStandardMDIForm_W10::showEvent(AEvent);
    if (GetLoginSMX().SignedIn()) {
        if (auto* label = findChild<QLabel*>(QStringLiteral("cbSegmentLabel")))
            label->setText(THeader::GetSegmentHeader(true));
        if (auto* label = findChild<QLabel*>(QStringLiteral("cbGuestTypeLabel")))
            label->setText(THeader::GetGuestTypeHeader(true));
    }
}

void TStudentList::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    for (QLineEdit* e : {CustomerNumbers, ProductNames, edRoomNumber})
        e->clear();
    cbSegment->SetUnCheckedAll();
    cbGuestType->SetUnCheckedAll();
    cbIncludeChildren1->setChecked(false);
    cbIncludeChildren2->setChecked(false);
}

void TStudentList::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1SaveProperties(AFile, AKey);
    AFile.WriteString(AKey, SegmentKey, CheckedCSV(cbSegment));
    AFile.WriteString(AKey, GuestTypeKey, CheckedCSV(cbGuestType));
}

void TStudentList::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1ReadProperties(AFile, AKey);
    cbSegment->SetUnCheckedAll();
    cbGuestType->SetUnCheckedAll();
    SetCheckedCSV(cbSegment, AFile.ReadString(AKey, SegmentKey, QString()));
    SetCheckedCSV(cbGuestType, AFile.ReadString(AKey, GuestTypeKey, QString()));
}

void TStudentList::SetProductNames(const QString& AValue) { ProductNames->setText(AValue); }

void TStudentList::bbtnDefaultStatusClick()
{
    for (QCheckBox* c : {cbWaitingList, cbTentativ, cbProvisional, cbConfirmed, cbGuaranteed, cbInHouse, cbOutOfHouse})
        c->setChecked(true);
    cbXCancelled->setChecked(false);
    cbNoShow->setChecked(false);
}

void TStudentList::btnRoomsAllClick()
{
    rbtn_Sort_RoomNumber->setChecked(true);
    sbPagePerDay->setEnabled(false);
    edRoomNumber->setText(AllRoomsMarker + AllRoomNumbers());
}

QString TStudentList::RoomNumberList(const QString& AText) { return TTStrings::GetNumbers(AText); }

QString TStudentList::SchoolCode() const
{
    return FHotelCustomerNumber < 0 ? QString() : THotelSetupTX::Setting(TSetting::hsIdentNo, FHotelCustomerNumber);
}

QString TStudentList::SchoolName() const { return FHotelNumber < 0 ? QString() : THotelSMX::HotelName(FHotelNumber, true); }

void TStudentList::SetupStudentQuery()
{
    bool one = false;
    const int hotel = CheckedHotelNumbers().trimmed().toInt(&one);
    FHotelNumber = one ? hotel : NoHotel;
    FHotelCustomerNumber = NoHotel;
    int customer = NoHotel;
    if (FHotelNumber >= 0 && TCustomerFX::GetCustomerNumberFromHotelNumber(FHotelNumber, customer))
        FHotelCustomerNumber = customer;

    pplReservations->SetDataSet(nullptr);
    FQueryReservations = NewInHouseRoomList(*this);
    TMemQueryTable& L = *FQueryReservations;
    TListCriteria& c = L.Criteria;
    c.SpecifyRoomNumbers = RoomNumberList(edRoomNumber->text());
    c.CustomerNumbers = CustomerNumbers->text();
    c.Products = TProductFX::GetProductNumbers(ProductNames->text());
    c.SegmentCSV = CheckedCSV(cbSegment);
    c.GuestTypeCSV = CheckedCSV(cbGuestType);
    c.IncludeSingle = cbSingle->isChecked();
    c.IncludeGroups = cbGroups->isChecked();
    c.IncludeConference = cbConference->isChecked();
    c.IncludeDayroom = cbDayRoom->isChecked();
    c.IncludeMeetings = cbMeetings->isChecked();
    c.IncludeWalkin = cbWalkIn->isChecked();
    c.IncludeOther1 = cbOther1->isChecked();
    c.IncludeOther2 = cbOther2->isChecked();
    c.IncludeNotes = cbReceptionNote->isChecked() || cbArrangementNotes->isChecked() || cbSalesNotes->isChecked();
    c.IncludeConfirmed = cbConfirmed->isChecked();
    c.IncludeProvisional = cbProvisional->isChecked();
    c.IncludeGuaranteed = cbGuaranteed->isChecked();
    c.IncludeWaitinglist = cbWaitingList->isChecked();
    c.IncludeTentativ = cbTentativ->isChecked();
    c.IncludeInHouse = cbInHouse->isChecked();
    c.IncludeOutOfHouse = cbOutOfHouse->isChecked();
    c.IncludeXCancelled = cbXCancelled->isChecked();
    c.IncludeNoShow = cbNoShow->isChecked();
    c.PagePerDay = sbPagePerDay->isChecked();
    TRoomListCriteria& r = L.RoomCriteria;
    r.IncludeDepartureOnInhouse = cbIncludeDepartures->isChecked();
    r.IncludeDayReservations = cbIncludeDayReservations->isChecked();
    r.IncludeGroupSeperator = rbtn_Sort_GrpAlpha->isChecked();
    r.IncludeOutOfOrder = false;
    r.IncludeTessoraInfo = false;
    r.IncludeAdditionalResInfo = false;
    r.IncludeFlagText = false;
    r.GetTheRoomTypes = false;
    r.IncludeChildren1 = cbIncludeChildren1->isChecked();
    r.IncludeChildren2 = cbIncludeChildren2->isChecked();
    pplReservations->SetDataSet(&L);
}

TppReport* TStudentList::PrepareNew()
{
    setUpdatesEnabled(false);
    const auto unlock = qScopeGuard([this] { setUpdatesEnabled(true); });
    TppReport* result = TADIListsStandardMDIForm_W10::PrepareNew();
    ShowProgress(tr("Student list"), tr("Drawing report.... Please wait"));
    SetupStudentQuery();
    FQueryReservations->DoIt();
    FQueryReservations->SetIndexFieldNames(QStringLiteral("Product;FullName"));
    CloseProgress();
    if (!FQueryReservations->AnyData()) {
        ShowNoReservations();
        return result;
    }
    FQueryReservations->First();
    GetEmailInfo()->Subject = tr("Student list");
    FReport->SetDataPipeline(pplReservations.get());
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    return FReport.get();
}
