#include "Units/reports/frontoffice_lists/RoomsDepartureByRoomTypesForm_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/gui/DialogCL.h"
#include "Units/lists/HeadLines.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/products/ProductFX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/frontoffice_lists/ListStatusModes.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

// The day as the list gives its dates.
QString Day8(TDateTime ADay) { return FormatDateTime(S("yyyymmdd"), ADay); }

constexpr int DateSize = 25, RoomTypeSize = 10;

}   // namespace

TRoomsDepartureByRoomType::TRoomsDepartureByRoomType(QWidget* AOwner, const QString& AReportName)
    : TADIListsStandardMDIForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Departure - Rooms/Types"));
    CustomerNumbers = AddFilterEdit("CustomerNumbers", tr("Customer number (no1,no2,no3)"));
    // Digits, "-" and the comma the caption asks for; only whole numbers reach the list.
    AcceptNumberList(CustomerNumbers);
    ProductNames = AddFilterEdit("ProductNames", tr("Product"));
    QWidget* filters = Criteria()->FilterPanel()->widget();
    sbbtnProdSearch = new QPushButton(tr("Search"), filters);
    sbbtnProdSearch->setObjectName(S("sbbtnProdSearch"));
    FilterLayout()->insertWidget(FilterLayout()->count() - 1, sbbtnProdSearch);
    connect(sbbtnProdSearch, &QPushButton::clicked, this, [this] { SearchForProduct(); });
    edSerialNumber = AddFilterEdit("edSerialNumber", tr("Serial no. (no1,no2,no3)"));
    auto* minRooms = new QLabel(tr("Min number of rooms"), filters);
    spedMinNrRooms = new QSpinBox(filters);
    spedMinNrRooms->setObjectName(S("spedMinNrRooms"));
    spedMinNrRooms->setRange(0, std::numeric_limits<int>::max());
    minRooms->setBuddy(spedMinNrRooms);
    FilterLayout()->insertWidget(FilterLayout()->count() - 1, minRooms);
    FilterLayout()->insertWidget(FilterLayout()->count() - 1, spedMinNrRooms);

    // A count per day and type: no order, notes, prices or pages per day to choose.
    for (QRadioButton* r : {rbtn_Sort_Alfa, rbtn_Sort_GrpAlpha, rbtn_Sort_Date, rbtn_Sort_Ref, rbtn_Sort_RoomNumber, rbtn_Group_HRes})
        r->hide();
    HideNotesAndPageControls();

    FList = std::make_unique<TMemQueryTable>();
    FMemTable1 = std::make_unique<TClientDataSet>();
    TFieldDefs& sums = FMemTable1->FieldDefs();
    sums.Add(S("Date"), TFieldType::ftString, DateSize);
    sums.Add(S("RoomType"), TFieldType::ftString, RoomTypeSize);
    sums.Add(S("Rooms"), TFieldType::ftInteger, 0);
    sums.Add(S("Pax"), TFieldType::ftInteger, 0);
    FMemTable1->CreateDataSet();
    FMemTable1->SetLogChanges(false);
    FMemTable = std::make_unique<TClientDataSet>();
    TFieldDefs& days = FMemTable->FieldDefs();
    days.Add(S("Date"), TFieldType::ftString, DateSize);
    days.Add(S("RoomType"), TFieldType::ftString, RoomTypeSize);
    for (const char* part : {"Rooms", "Pax"})
        for (int i = 1; i <= MaxRoomTypeColumns; ++i)
            days.Add(S(part) + QString::number(i), TFieldType::ftInteger, 0);
    days.Add(S("RoomsTotal"), TFieldType::ftInteger, 0);
    days.Add(S("PaxTotal"), TFieldType::ftInteger, 0);
    FMemTable->CreateDataSet();
    FMemTable->SetLogChanges(false);
    FPipeline = std::make_unique<TppDBPipeline>(FMemTable.get(), S("pplReservations"));
    BuildLayout();
}

TRoomsDepartureByRoomType::~TRoomsDepartureByRoomType() = default;

void TRoomsDepartureByRoomType::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    CheckBoxOwnerReservation1->setVisible(TRoomFX::GetAnyOwnerRooms(-1));
    const bool serial = THotelSetupTX::SettingBool(TSetting::hsEnableGroupingOfReservations);
    edSerialNumber->setVisible(serial);
    for (QLabel* label : Criteria()->FilterPanel()->widget()->findChildren<QLabel*>())
        if (label->buddy() == edSerialNumber)
            label->setVisible(serial);
}

void TRoomsDepartureByRoomType::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    for (QLineEdit* e : {CustomerNumbers, ProductNames, edSerialNumber})
        e->clear();
    spedMinNrRooms->setValue(0);
}

void TRoomsDepartureByRoomType::SetFromDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetFromDate(AValue);
    ListStatusModes::Apply(*this, {.LaterInHouse = true, .EarlierInHouseOnly = false, .EarlierOutOfHouseOnly = true},
                           FLastMode, FOverrideAttr);
}

void TRoomsDepartureByRoomType::SetToDate(TDateTime AValue) { TADIListsStandardMDIForm_W10::SetToDate(AValue); }

void TRoomsDepartureByRoomType::SetProductNames(const QString& AValue) { ProductNames->setText(AValue); }

void TRoomsDepartureByRoomType::bbtnDefaultStatusClick()
{
    for (QCheckBox* c : {cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ, cbInHouse, cbOutOfHouse, cbXCancelled,
                         cbNoShow})
        c->setChecked(c == cbInHouse);
}

void TRoomsDepartureByRoomType::SetListCriteria()
{
    TMemQueryTable& list = *FList;
    TListCriteria& c = list.Criteria;
    TRoomListCriteria& r = list.RoomCriteria;
    r.Optimized = true;
    list.Close();
    c.FromDate = FromDate();
    c.ToDate = ToDate();
    c.CustomerNumbers = ReportFormParts::WholeNumbers(CustomerNumbers->text());
    c.Products = TProductFX::GetProductNumbers(ProductNames->text());
    c.QueryType = TQueryType::qtDepartureDate;
    c.BookingType = TBookingType::btRooms;
    c.IncludeNotes = false;
    ReportFormParts::TypesIntoCriteria(*this, c);
    r.MinNrOfRooms = spedMinNrRooms->value();
    r.IncludeGroupSeperator = rbtn_Sort_GrpAlpha->isChecked() || rbtn_Sort_Ref->isChecked();
    ReportFormParts::StatusIntoCriteria(*this, c);
    c.PagePerDay = sbPagePerDay->isChecked();
    r.GroupList = spedMinNrRooms->value() > 0;
    r.MinRooms = spedMinNrRooms->value();
    c.HotelNumbers = CheckedHotelNumbers();
    c.includeDeposit = false;
    r.GetTheRoomTypes = true;
    if (!CheckBoxOwnerReservation1->isHidden())
        r.ReportOwnerReservation = OwnerReservationState();
    r.ShowPrices = false;
    c.SerialNumbers = edSerialNumber->text();
}

QStringList TRoomsDepartureByRoomType::RoomTypeCodes() const
{
    TRoomTypeFX types;
    types.SelectHotelNumberList(FHotelNumbers);
    types.Open();
    QStringList codes;
    for (types.First(); !types.Eof(); types.Next())
        codes << types.GetAsString(S("Type"));
    return codes;
}

void TRoomsDepartureByRoomType::SumDepartures(const QStringList& ATypes)
{
    TClientDataSet& sums = *FMemTable1;
    TMemQueryTable& list = *FList;
    if (list.Active()) {
        const THeadLines heads(list, S("DepartureDate"));
        for (list.First(); !list.Eof(); list.Next()) {
            const QString date = list.FieldByName(S("DepartureDate"))->AsString();
            const QString type = list.FieldByName(S("RoomType"))->AsString();
            const int rooms = list.FieldByName(S("NumberOfRooms"))->AsInteger();
            const int pax = heads.Counted(S("Pax"));
            if (sums.Locate(S("Date;RoomType"), {Variant(date), Variant(type)})) {
                sums.Edit();
                sums.FieldByName(S("Rooms"))->SetAsInteger(sums.FieldByName(S("Rooms"))->AsInteger() + rooms);
                sums.FieldByName(S("Pax"))->SetAsInteger(sums.FieldByName(S("Pax"))->AsInteger() + pax);
            } else {
                sums.Append();
                sums.FieldByName(S("Date"))->SetAsString(date);
                sums.FieldByName(S("RoomType"))->SetAsString(type);
                sums.FieldByName(S("Rooms"))->SetAsInteger(rooms);
                sums.FieldByName(S("Pax"))->SetAsInteger(pax);
            }
            sums.Post();
        }
    }

    TClientDataSet& days = *FMemTable;
    const int last = RoomListReportParts::DayNumber(ToDate());
    for (int day = RoomListReportParts::DayNumber(FromDate()); day <= last; ++day) {
        const QString date = Day8(TDateTime(double(day)));
        days.Append();
        days.FieldByName(S("Date"))->SetAsString(DateToStr(TDateTime(double(day))));
        int rooms = 0, pax = 0;
        for (int i = 0; i < ATypes.size() && i < MaxRoomTypeColumns; ++i) {
            const QString column = QString::number(i + 1);
            int typeRooms = 0, typePax = 0;
            if (sums.Locate(S("Date;RoomType"), {Variant(date), Variant(ATypes[i])})) {
                typeRooms = sums.FieldByName(S("Rooms"))->AsInteger();
                typePax = sums.FieldByName(S("Pax"))->AsInteger();
            }
            days.FieldByName(S("Rooms") + column)->SetAsInteger(typeRooms);
            days.FieldByName(S("Pax") + column)->SetAsInteger(typePax);
            rooms += typeRooms;
            pax += typePax;
        }
        days.FieldByName(S("RoomsTotal"))->SetAsInteger(rooms);
        days.FieldByName(S("PaxTotal"))->SetAsInteger(pax);
        days.Post();
    }
    days.First();
}

TppReport* TRoomsDepartureByRoomType::PrepareNew()
{
    TppReport* result = TADIListsStandardMDIForm_W10::PrepareNew();
    const ReportFormParts::TUpdatesHeld held(this);
    ShowProgress(tr("departure"));
    // A room list once closed does not open again: every run has a list of its own.
    FList = std::make_unique<TMemQueryTable>();
    TVelkadoSplash* splash = Splash();
    FList->Progress = [splash](int APercent) {
        if (splash)
            splash->SetCurrentPosition(APercent);
    };
    if (splash)
        splash->StepIt(1);
    SetListCriteria();
    FList->DoIt();
    FMemTable->EmptyDataSet();
    FMemTable1->EmptyDataSet();
    FHotelNumbers = CheckedHotelNumbers();
    FRoomTypes = RoomTypeCodes();
    SumDepartures(FRoomTypes);
    if (splash)
        splash->StepIt(1);
    if (FMemTable->Active() && FMemTable->RecordCount() > 0) {
        FReport->Footer().SetVisible(THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) || !IsExcelFormat());
        GetEmailInfo()->Subject = tr("%1 on period: %2 to %3").arg(tr("Departure"), DateToStr(FromDate()), DateToStr(ToDate()));
        TReportBuilderComponent::SetExcelColSpacing(ExcelColSpacing);
        FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
        CloseProgress();
        return FReport.get();
    }
    CloseProgress();
    TDialog::MessageDLGCenter(this, tr("No Reservations departuring with selected criteria."), TMsgDlgType::mtInformation,
                              TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
    return result;
}

QString TRoomsDepartureByRoomType::TitleText() const
{
    return tr("%1 on period: %2 to %3").arg(tr("Departure"), DateToStr(FromDate()), DateToStr(ToDate()));
}

QString TRoomsDepartureByRoomType::ThirdCriteriaLine() const
{
    return CheckBoxOwnerReservation1->isHidden() ? QString() : CheckBoxOwnerReservation1->text();
}
