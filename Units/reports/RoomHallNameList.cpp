#include "Units/reports/RoomHallNameList.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/HallTypeFX.h"
#include "Units/conference/HallTypeTexts.h"
#include "Units/foundation/StringCL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reservations/HallLineFX.h"
#include "Units/reservations/ReservationAddressFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <span>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

void InsertBeforeStretch(QVBoxLayout* ALayout, QWidget* AWidget)
{
    ALayout->insertWidget(std::max(0, ALayout->count() - 1), AWidget);
}

// The merged rows: what the hall row and the room row of one address give.
struct TRowField {
    const char* Name;
    TFieldType Type;
    int Size;
};
constexpr TRowField RowFields[] = {
    {"DateStamp", TFieldType::ftString, 8},          {"AddressNumber", TFieldType::ftInteger, 0},
    {"ReferenceNumber", TFieldType::ftInteger, 0},   {"MainReferenceNumber", TFieldType::ftInteger, 0},
    {"GuestNumber", TFieldType::ftInteger, 0},       {"NumberOfRooms", TFieldType::ftInteger, 0},
    {"BookingStatus", TFieldType::ftString, 1},      {"Pax", TFieldType::ftInteger, 0},
    {"FullName", TFieldType::ftString, 200},         {"NameToPrint", TFieldType::ftString, 200},
    {"FirstName", TFieldType::ftString, 200},        {"LastName", TFieldType::ftString, 200},
    {"Title", TFieldType::ftString, 30},             {"CompanyName", TFieldType::ftString, 200},
    {"HallArrivalDate", TFieldType::ftString, 8},    {"HallDepartureDate", TFieldType::ftString, 8},
    {"HallArrivalTime", TFieldType::ftString, 8},    {"HallDepartureTime", TFieldType::ftString, 8},
    {"ConferenceRoomType", TFieldType::ftString, 50}, {"RoomArrivalDate", TFieldType::ftString, 8},
    {"RoomDepartureDate", TFieldType::ftString, 8},  {"RoomArrivalTime", TFieldType::ftString, 8},
    {"RoomDepartureTime", TFieldType::ftString, 8},  {"RoomType", TFieldType::ftString, 8},
    {"RoomNumber", TFieldType::ftString, 10},        {"RoomName", TFieldType::ftString, 50},
    {"RoomNumberSort", TFieldType::ftInteger, 0},    {"ProductGroup", TFieldType::ftString, 80},
    {"ProductDescription", TFieldType::ftString, 500}, {"ReceptionNote", TFieldType::ftMemo, 0},
    {"ArrangementNote", TFieldType::ftMemo, 0},      {"SalesNote", TFieldType::ftMemo, 0},
    {"NumberOfDays", TFieldType::ftInteger, 0},
};

// Output field and the list field it takes its value from.
using TCopy = std::pair<const char*, const char*>;
constexpr TCopy HallCopies[] = {
    {"AddressNumber", "AddressNumber"},
    {"ReferenceNumber", "ReferenceNumber"},
    {"MainReferenceNumber", "MainReferenceNumber"},
    {"GuestNumber", "GuestNumber"},
    {"NumberOfRooms", "NumberOfRooms"},
    {"Pax", "Pax"},
    {"DateStamp", "DateStamp"},
    {"BookingStatus", "BookingStatus"},
    {"FullName", "FullName"},
    {"FirstName", "FirstName"},
    {"LastName", "LastName"},
    {"NameToPrint", "NameToPrint"},
    {"Title", "GuestTitle"},
    {"CompanyName", "Company"},
    {"HallArrivalDate", "ArrivalDate"},
    {"HallDepartureDate", "DepartureDate"},
    {"HallArrivalTime", "ArrivalTime"},
    {"HallDepartureTime", "DepartureTime"},
    {"ConferenceRoomType", "ConferenceRoomType"},
    {"ProductGroup", "ProductGroup"},
    {"ProductDescription", "ProductDescription"},
};
constexpr TCopy RoomCopies[] = {
    {"RoomArrivalDate", "ArrivalDate"},
    {"RoomDepartureDate", "DepartureDate"},
    {"RoomArrivalTime", "ArrivalTime"},
    {"RoomDepartureTime", "DepartureTime"},
    {"RoomType", "RoomType"},
    {"RoomNumber", "RoomNumber"},
    {"RoomName", "RoomName"},
    {"RoomNumberSort", "RoomNumberSort"},
    {"ReceptionNote", "ReceptionNote"},
    {"ArrangementNote", "ArrangementNote"},
    {"SalesNote", "SalesNote"},
    {"NumberOfDays", "Days"},
};
// What a room row of an address without a hall row brings besides the room fields.
constexpr TCopy RoomOnlyCopies[] = {
    {"AddressNumber", "AddressNumber"}, {"ReferenceNumber", "ReferenceNumber"}, {"GuestNumber", "GuestNumber"},
    {"FullName", "FullName"},           {"FirstName", "FirstName"},             {"LastName", "LastName"},
    {"NameToPrint", "NameToPrint"},     {"CompanyName", "Company"},
};

void CopyFields(TDataSet& AFrom, TDataSet& ATo, std::span<const TCopy> ACopies)
{
    for (const auto& [to, from] : ACopies)
        ATo.FieldByName(S(to))->SetAsVariant(AFrom.FieldByName(S(from))->AsVariant());
}

}   // namespace

const QString TRoomHallNameList::ResourceTypeKey = QStringLiteral("HallRessourceType");
const QString TRoomHallNameList::CourseMainStateKey = QStringLiteral("CourseMainReservationState");

TRoomHallNameList::TRoomHallNameList(QWidget* AOwner, const QString& AReportName) : TADIListsStandardMDIForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Namelist - Room/Hall"));
    QWidget* filters = Criteria()->FilterPanel()->widget();
    QVBoxLayout* f = Criteria()->Contents(TUsageType::utFilters);
    lblHallRessourceType = new QLabel(tr("Resource Type:"), filters);
    lblHallRessourceType->setObjectName(S("lblHallRessourceType"));
    InsertBeforeStretch(f, lblHallRessourceType);
    cxcbHallRessourceType = new TCheckedComboBox(filters);
    cxcbHallRessourceType->setObjectName(S("cxcbHallRessourceType"));
    InsertBeforeStretch(f, cxcbHallRessourceType);

    QWidget* display = Criteria()->DisplayPanel()->widget();
    cbCourseMainReservation = new QCheckBox(display);
    cbCourseMainReservation->setObjectName(S("cbCourseMainReservation"));
    InsertBeforeStretch(Criteria()->Contents(TUsageType::utDisplay), cbCourseMainReservation);
    RoomListReportParts::SetupCourseMainToggle(*cbCourseMainReservation);

    sbPagePerDay->setText(tr("Page per product"));
    cbCalcWithVATFactor->hide();
    for (QRadioButton* r : {rbtn_Sort_Alfa, rbtn_Sort_GrpAlpha, rbtn_Sort_Date, rbtn_Sort_Ref, rbtn_Sort_RoomNumber, rbtn_Group_HRes})
        r->hide();
    // With every sort toggle hidden the "Sort by" page has nothing to offer.
    Criteria()->MenuButton(TUsageType::utSortBy)->hide();
    Criteria()->SortByPanel()->hide();
    ppDBPipeline1 = std::make_unique<TppDBPipeline>(nullptr, S("ppDBPipeline1"));
}

TRoomHallNameList::~TRoomHallNameList()
{
    if (ppDBPipeline1)
        ppDBPipeline1->SetDataSet(nullptr);
}

void TRoomHallNameList::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    const bool types = RoomListReportParts::FillResourceTypeCombo(*cxcbHallRessourceType, THallTypeResourceType::htrtMainReservation);
    lblHallRessourceType->setVisible(types);
    cxcbHallRessourceType->setVisible(types);
    cbCourseMainReservation->setVisible(
        THotelSetupTX::SettingBool(TSetting::hsInternalCourseProduction, RoomListReportParts::LoginHotel()));
    bbtnDefaultStatusClick();
}

void TRoomHallNameList::closeEvent(QCloseEvent* AEvent)
{
    ppDBPipeline1->SetDataSet(nullptr);
    Fcl.reset();
    TADIListsStandardMDIForm_W10::closeEvent(AEvent);
}

void TRoomHallNameList::SetFromDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetFromDate(AValue);
    lblFrom->setText(DateToStr(FromDate()));
}

void TRoomHallNameList::SetToDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetToDate(AValue);
    lblTo->setText(DateToStr(ToDate()));
}

void TRoomHallNameList::bbtnDefaultStatusClick()
{
    for (QCheckBox* c : {cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ, cbInHouse, cbOutOfHouse})
        c->setChecked(true);
    cbXCancelled->setChecked(false);
    cbNoShow->setChecked(false);
}

void TRoomHallNameList::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    bbtnSelectAllTypesClick(true);
    bbtnDefaultStatusClick();
    sbPagePerDay->setChecked(true);
    for (QCheckBox* c : {cbReceptionNote, cbArrangementNotes, cbSalesNotes})
        c->setChecked(false);
    ReportOwnerToggle::SetCheckState(*cbCourseMainReservation, TReportOwnerReservation::rorExcluded);
}

void TRoomHallNameList::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1SaveProperties(AFile, AKey);
    AFile.WriteString(AKey, ResourceTypeKey, RoomListReportParts::CheckedIndexesCSV(*cxcbHallRessourceType));
    AFile.WriteInteger(AKey, CourseMainStateKey, ReportOwnerToggle::OwnerStateValue(*cbCourseMainReservation));
}

void TRoomHallNameList::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1ReadProperties(AFile, AKey);
    if (!AFile.SectionExists(AKey))
        return;
    RoomListReportParts::CheckIndexesCSV(*cxcbHallRessourceType, AFile.ReadString(AKey, ResourceTypeKey, QString()));
    ReportOwnerToggle::SetCheckState(*cbCourseMainReservation,
                                     ReportOwnerToggle::StateFromValue(AFile.ReadInteger(AKey, CourseMainStateKey, ReportOwnerToggle::OwnerStateIncludedValue)));
}

void TRoomHallNameList::SetCriteria(TMemQueryTable& AList, bool AHalls)
{
    TListCriteria& c = AList.Criteria;
    THallListCriteria& h = AList.HallCriteria;
    c.HotelNumbers = CheckedHotelNumbers();
    c.NameList = true;
    AList.Close();
    c.IncludeNotes = cbReceptionNote->isChecked() || cbArrangementNotes->isChecked() || cbSalesNotes->isChecked();
    h.NoteFromMain = true;
    c.FromDate = FromDate();
    c.ToDate = ToDate();
    c.SwitchFullName = false;
    ReportFormParts::TypesIntoCriteria(*this, c);
    ReportFormParts::StatusIntoCriteria(*this, c);
    c.QueryType = AHalls ? TQueryType::qtInHouse : TQueryType::qtNameList;
    if (AHalls)
        c.BookingType = TBookingType::btHalls;
    AList.NameCriteria.MaxRooms = 0;
    AList.RoomCriteria.MinRooms = 0;
    c.VATFactor = 1;
    AList.NameCriteria.ShowWithOutNameList = false;
    c.ShowRoomName = false;
    h.HallResourceTypeSet = RoomListReportParts::CheckedResourceTypes(*cxcbHallRessourceType);
    h.IsOPITOReport = false;
    h.HallRoomNameList = true;
    AList.RoomCriteria.ShowPrices = true;
    c.PagePerDay = false;
    h.SignInBrazil = false;
    if (!AHalls)
        c.ReferenceNumberStr = FReferenceNumberCSV;
    if (!cbCourseMainReservation->isHidden())
        h.ReportCourseMainReservation = ReportOwnerToggle::OwnerState(*cbCourseMainReservation);
}

void TRoomHallNameList::NewRows()
{
    if (Fcl) {
        Fcl->SetIndexFieldNames(QString());
        Fcl->EmptyDataSet();
        return;
    }
    Fcl = std::make_unique<TClientDataSet>();
    TFieldDefs& defs = Fcl->FieldDefs();
    for (const TRowField& f : RowFields)
        defs.Add(S(f.Name), f.Type, f.Size);
    Fcl->CreateDataSet();
    ppDBPipeline1->SetDataSet(Fcl.get());
}

void TRoomHallNameList::AddHallRows()
{
    TMemQueryTable& halls = *MemQueryTableHall;
    TClientDataSet& out = *Fcl;
    QStringList references;
    for (halls.First(); !halls.Eof(); halls.Next()) {
        references << halls.FieldByName(S("ReferenceNumber"))->AsString();
        // The first hall row of an address wins: a person on two courses is listed once.
        if (out.Locate(S("AddressNumber"), halls.FieldByName(S("AddressNumber"))->AsVariant()))
            continue;
        out.Append();
        CopyFields(halls, out, HallCopies);
        out.Post();
    }
    FReferenceNumberCSV = references.join(QLatin1Char(','));
}

void TRoomHallNameList::AddRoomRows()
{
    TMemQueryTable& rooms = *MemQueryTableRoom;
    TClientDataSet& out = *Fcl;
    for (rooms.First(); !rooms.Eof(); rooms.Next()) {
        if (out.Locate(S("AddressNumber"), rooms.FieldByName(S("AddressNumber"))->AsVariant())) {
            out.Edit();
        } else {
            out.Append();
            CopyFields(rooms, out, RoomOnlyCopies);
            out.FieldByName(S("Pax"))->SetAsInteger(1);
            out.FieldByName(S("Title"))->SetAsString(QString());
        }
        CopyFields(rooms, out, RoomCopies);
        out.Post();
    }
}

TppReport* TRoomHallNameList::PrepareNew()
{
    TppReport* result = TADIListsStandardMDIForm_W10::PrepareNew();
    FReferenceNumberCSV.clear();
    ShowProgress(tr("name list"), tr("Drawing report.... Please wait"));
    TVelkadoSplash* splash = Splash();
    MemQueryTableHall = std::make_unique<TMemQueryTable>();
    MemQueryTableRoom = std::make_unique<TMemQueryTable>();
    if (splash)
        for (TMemQueryTable* list : {MemQueryTableHall.get(), MemQueryTableRoom.get()})
            list->Progress = [splash](int APercent) { splash->SetCurrentPosition(APercent); };
    NewRows();

    SetCriteria(*MemQueryTableHall, true);
    MemQueryTableHall->DoIt();
    ++FListsRead;
    AddHallRows();
    if (!FReferenceNumberCSV.isEmpty()) {
        SetCriteria(*MemQueryTableRoom, false);
        MemQueryTableRoom->DoIt();
        ++FListsRead;
        AddRoomRows();
    }
    for (TMemQueryTable* list : {MemQueryTableHall.get(), MemQueryTableRoom.get()})
        list->Progress = {};
    if (Fcl->IsEmpty()) {
        ShowNoReservations();
        return result;
    }
    BuildLayout();
    FProductGroup->SetNewPage(sbPagePerDay->isChecked());
    Fcl->SetIndexFieldNames(S("ProductGroup;ReferenceNumber;GuestNumber"));
    Fcl->First();
    FReceptionRegion->SetVisible(cbReceptionNote->isChecked());
    FArrangementRegion->SetVisible(cbArrangementNotes->isChecked());
    FSalesRegion->SetVisible(cbSalesNotes->isChecked());
    GetEmailInfo()->Subject = tr("Room/Hall name list %1 - %2").arg(DateToStr(FromDate()), DateToStr(ToDate()));
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    CloseProgress();
    return FReport.get();
}

QStringList TRoomHallNameList::ProductMemo() const
{
    const QString description = Fcl->FieldByName(S("ProductDescription"))->AsString();
    if (description.isEmpty())
        return {};
    const TDateTime arrival = TString::ToDateTime(Fcl->FieldByName(S("HallArrivalDate"))->AsString());
    const TDateTime departure = TString::ToDateTime(Fcl->FieldByName(S("HallDepartureDate"))->AsString());
    return {description + tr(" from ") + DateToStr(arrival) + tr(" to ") + DateToStr(departure),
            tr("Week: ") + QString::number(WeekOfTheYear(arrival))};
}

QString TRoomHallNameList::InstructorMemo() const
{
    const int main = Fcl->FieldByName(S("MainReferenceNumber"))->AsInteger();
    TReservationAddressFX instructors;
    instructors.SelectInstructorForCourseReport(0, 0, 0, GetStatusCSV(), GetTypeCSV(), main);
    instructors.Open();
    QStringList names;
    for (instructors.First(); !instructors.Eof(); instructors.Next())
        names << instructors.FieldByName(S("Name"))->AsString();
    THallLineFX hallLines;
    hallLines.SelectForRoomHallNameList(main >= 1 ? main : Fcl->FieldByName(S("ReferenceNumber"))->AsInteger());
    hallLines.Open();
    QStringList halls;
    for (hallLines.First(); !hallLines.Eof(); hallLines.Next())
        halls << hallLines.FieldByName(S("Name"))->AsString();
    const QString i = names.join(QStringLiteral(", ")), h = halls.join(QStringLiteral(", "));
    return tr("Instructor and classroom: ") + i + (!i.isEmpty() && !h.isEmpty() ? QStringLiteral(", ") : QString()) + h;
}
