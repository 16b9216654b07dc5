#include "Units/reports/frontoffice_lists/InhouseAfterNationUnit_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/dataclasses/CountryGroupFX.h"
#include "Units/foundation/StringCL.h"
#include "Units/gui/CheckCombo.h"
#include "Platform/gui/PropSaveFile.h"
#include "Units/gui/DialogCL.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportCriteriaPanels.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/frontoffice_lists/ListStatusModes.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

const QString DayFormat = QStringLiteral("yyyyMMdd");
constexpr int DateFieldSize = 25;
// The provisional fields of the table before its first run.
constexpr int ProvisionalFieldSize = 20;

// Later: the five booking statuses and In-House; earlier: In-House and Out of House.
const ListStatusModes::TStatusSets StatusSets{true, true, false};

}   // namespace

const QString TInhouseAfterNationForm::NoGroupField = QStringLiteral("0");
const QString TInhouseAfterNationForm::TotalField = QStringLiteral("Total");
const QString TInhouseAfterNationForm::CountryKey = QStringLiteral("Country");

TInhouseAfterNationForm::TInhouseAfterNationForm(QWidget* AOwner, const QString& AReportName)
    : TADIListsStandardMDIForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Countrycodes"));
    TReportCriteriaPanels* c = Criteria();
    cxccbCountry = RoomListReportParts::AddCodeCombo(c->FilterPanel()->widget(), c->Contents(TUsageType::utFilters), "cxccbCountry",
                                                     tr("Country"));
    // Only a user's click keeps the toggles: setChecked emits no click.
    for (QCheckBox* s : {cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ, cbInHouse, cbOutOfHouse, cbXCancelled,
                         cbNoShow})
        connect(s, &QCheckBox::clicked, this, [this] { FOverrideAttr = true; });
    FMemTable = std::make_unique<TClientDataSet>();
    TFieldDefs& defs = FMemTable->FieldDefs();
    defs.Add(S("aDate"), TFieldType::ftString, ProvisionalFieldSize);
    defs.Add(S("GroupName"), TFieldType::ftString, ProvisionalFieldSize);
    defs.Add(S("Pax"), TFieldType::ftInteger);
    FMemTable->CreateDataSet();
    FPipeline = std::make_unique<TppDBPipeline>(nullptr, S("DataSource1"));
    BuildLayout();
}

TInhouseAfterNationForm::~TInhouseAfterNationForm() = default;

void TInhouseAfterNationForm::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    CheckBoxOwnerReservation1->setVisible(TRoomFX::GetAnyOwnerRooms(-1));
    FillCountries();
}

void TInhouseAfterNationForm::FillCountries()
{
    RoomListReportParts::FillCodeCombo(
        cxccbCountry, *TCountryGroupFX::Shared(), [](auto& p) { return p.GroupName(); }, [](auto& p) { return p.GroupNumber(); });
}

void TInhouseAfterNationForm::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    cxccbCountry->SetCheckedAll();
}

void TInhouseAfterNationForm::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1SaveProperties(AFile, AKey);
    AFile.WriteString(AKey, CountryKey, RoomListReportParts::CheckedCSV(cxccbCountry));
}

void TInhouseAfterNationForm::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1ReadProperties(AFile, AKey);
    cxccbCountry->SetUnCheckedAll();
    RoomListReportParts::SetCheckedCSV(cxccbCountry, AFile.ReadString(AKey, CountryKey, QString()));
}

void TInhouseAfterNationForm::showEvent(QShowEvent* AEvent)
{
    TADIListsStandardMDIForm_W10::showEvent(AEvent);
    SetFromDate(FromDate());
    SetToDate(ToDate());
}

void TInhouseAfterNationForm::SetFromDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetFromDate(AValue);
    ApplyStatusMode();
}

void TInhouseAfterNationForm::SetToDate(TDateTime AValue) { TADIListsStandardMDIForm_W10::SetToDate(AValue); }

void TInhouseAfterNationForm::ApplyStatusMode()
{
    const QScopedValueRollback applying(FApplyingMode, true);
    ListStatusModes::Apply(*this, StatusSets, FLastMode, FOverrideAttr);
}

void TInhouseAfterNationForm::bbtnDefaultStatusClick()
{
    if (FApplyingMode) {
        for (QCheckBox* c : {cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ, cbInHouse, cbOutOfHouse,
                             cbXCancelled, cbNoShow})
            c->setChecked(c == cbInHouse);
        return;
    }
    FOverrideAttr = false;
    SetFromDate(FromDate());
    SetToDate(ToDate());
}

bool TInhouseAfterNationForm::OwnerTestPasses(int ALink, int ACustomer) const
{
    if (CheckBoxOwnerReservation1->isHidden())
        return true;
    switch (OwnerReservationState()) {
    case TReportOwnerReservation::rorExcluded: return (ALink == 0 && ACustomer == 0) || ALink != ACustomer;
    case TReportOwnerReservation::rorOnly: return ALink == ACustomer && ALink > 0;
    case TReportOwnerReservation::rorIncluded: break;
    }
    return true;
}

QString TInhouseAfterNationForm::TitleText() const
{
    return tr("Countrycodes %1 - %2").arg(DateToStr(FromDate()), DateToStr(ToDate()));
}

void TInhouseAfterNationForm::DefineMemTable(TDataSet& ARows)
{
    // The checked groups in the order they first occur, the guests without a group where
    // the first of them occurs, then the other checked groups in the list's order.
    QStringList fields;
    const bool anyChecked = !FSelectedCountries.isEmpty();
    for (ARows.First(); !ARows.Eof(); ARows.Next()) {
        const QString group = ARows.FieldByName(S("GroupNumber"))->AsString().trimmed();
        const QString field = group.isEmpty() || group == NoGroupField ? NoGroupField : group;
        if (fields.contains(field))
            continue;
        if (field == NoGroupField ? anyChecked : FSelectedCountries.contains(field))
            fields << field;
    }
    for (const QString& group : FSelectedCountries)
        if (!fields.contains(group))
            fields << group;
    FPipeline->SetDataSet(nullptr);
    FMemTable = std::make_unique<TClientDataSet>();
    TFieldDefs& defs = FMemTable->FieldDefs();
    defs.Add(S("aDate"), TFieldType::ftString, DateFieldSize);
    for (const QString& field : fields)
        defs.Add(field, TFieldType::ftInteger);
    defs.Add(TotalField, TFieldType::ftInteger);
    FMemTable->CreateDataSet();
}

void TInhouseAfterNationForm::CountRun()
{
    FQuery = std::make_unique<TReservationFX>();
    // The data class lives for the run only, also when the routine fails.
    const struct TRunEnd {
        TInhouseAfterNationForm* Form;
        ~TRunEnd()
        {
            Form->FQuery.reset();
            Form->CloseProgress();
        }
    } end{this};
    ShowProgress(tr("Inhouse - Pax/Nat"), tr("Drawing report.... Please wait"));
    FLastTypeList = GetTypeCSV();
    FQuery->InhouseAfterNation(QDateFromDateTime(FromDate()).toString(DayFormat), QDateFromDateTime(ToDate()).toString(DayFormat),
                               GetStatusCSV(), FLastTypeList, CheckedHotelNumbersWithDummy());
    FQuery->Open();
    TDataSet& rows = *FQuery->ActiveDataset();
    rows.First();
    if (rows.Eof()) {
        FMemTable->Close();
        return;
    }
    DefineMemTable(rows);
    TClientDataSet& table = *FMemTable;
    const bool anyChecked = !FSelectedCountries.isEmpty();
    TVelkadoSplash* progress = Splash();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (progress)
            progress->StepIt(1);
        if (!OwnerTestPasses(rows.FieldByName(S("Link"))->AsInteger(), rows.FieldByName(S("CustomerNumber"))->AsInteger()))
            continue;
        const QString group = rows.FieldByName(S("GroupNumber"))->AsString().trimmed();
        const QString field = group.isEmpty() || group == NoGroupField ? NoGroupField : group;
        if (field == NoGroupField ? !anyChecked : !FSelectedCountries.contains(field))
            continue;
        const QString day = rows.FieldByName(S("aDate"))->AsString();
        if (table.Locate(S("aDate"), Variant(day))) {
            table.Edit();
        } else {
            table.Append();
            table.FieldByName(S("aDate"))->SetAsString(day);
        }
        const int pax = rows.FieldByName(S("Pax"))->AsInteger();
        for (const QString& name : {field, TotalField}) {
            TField* count = table.FieldByName(name);
            count->SetAsInteger(count->AsInteger() + pax);
        }
        table.Post();
    }
    if (progress)
        progress->SetCurrentPosition(progress->MaxPosition());
    table.SetIndexFieldNames(S("aDate"));
}

TppReport* TInhouseAfterNationForm::PrepareNew()
{
    TppReport* result = TADIListsStandardMDIForm_W10::PrepareNew();
    FSelectedCountries = RoomListReportParts::CheckedCSV(cxccbCountry).split(QLatin1Char(','), Qt::SkipEmptyParts);
    CountRun();
    if (!FMemTable->Active() || FMemTable->RecordCount() == 0) {
        CloseProgress();
        TDialog::MessageDLGCenter(this, tr("No reservation matching selection."), TMsgDlgType::mtInformation,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return result;
    }
    FPipeline->SetDataSet(FMemTable.get());
    FMemTable->First();
    SetupColumns();
    GetEmailInfo()->Subject = tr("Countrycodes ") + DateToStr(FromDate()) + QStringLiteral(" - ") + DateToStr(ToDate());
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    return FReport.get();
}
