#include "Units/reports/frontoffice_lists/ArrHallNameList_W10.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/StringCL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/frontoffice_lists/ListStatusModes.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

// The sort toggles' fields after the shown day. The day and the hall lead every index, so
// that each page's day and hall come together whatever the sort.
const QString PageOrder = QStringLiteral("ShownArrivalDate;DateStamp;ConferenceRoomNumber;");

}   // namespace

const QString TArrivalHallNameList::ResourceTypeKey = QStringLiteral("HallRessourceType");

TArrivalHallNameList::TArrivalHallNameList(QWidget* AOwner, TSubReportType AReportType, const QString& AReportName)
    : TADIListsStandardMDIForm_W10(AOwner, AReportName), FReportType(AReportType)
{
    setWindowTitle(tr("Arrivals - Hall Name List"));
    TReportCriteriaPanels* c = Criteria();
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    int at = f->indexOf(pnlHallCriteria) + 1;
    lblRessourceType = new QLabel(tr("Resource Type:"), filters);
    lblRessourceType->setObjectName(S("lblRessourceType"));
    f->insertWidget(at++, lblRessourceType);
    cxcbHallRessourceType = new TCheckedComboBox(filters);
    cxcbHallRessourceType->setObjectName(S("cxcbHallRessourceType"));
    f->insertWidget(at++, cxcbHallRessourceType);
    lblRessourceType->hide();
    cxcbHallRessourceType->hide();
    // The list is by day and hall: neither the groups' nor the hall-number sort, no VAT
    // factor (no price prints), no arrivals-before time.
    for (QWidget* w : std::initializer_list<QWidget*>{rbtn_Sort_GrpAlpha, rbtn_Sort_RoomNumber, cbCalcWithVATFactor})
        w->hide();
    HideArrivalsBefore();
    // Only a user's click keeps the toggles: setChecked emits no click.
    connect(cbWaitingList, &QCheckBox::clicked, this, [this] { FOverrideAttr = true; });

    FList = std::make_unique<TMemQueryTable>();
    FPipeline = std::make_unique<TppDBPipeline>(nullptr, S("pplMemQueryTable"));
    FPipeline->SetDataSet(FList.get());
    BuildLayout();
}

TArrivalHallNameList::~TArrivalHallNameList() = default;

void TArrivalHallNameList::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    SetFromDate(THotelSetupTX::SystemDateGet());
    SetToDate(THotelSetupTX::SystemDateGet());
    const bool types = RoomListReportParts::FillResourceTypeCombo(*cxcbHallRessourceType, THallTypeResourceType::htrtHall);
    cxcbHallRessourceType->setVisible(types);
    lblRessourceType->setVisible(types);
}

void TArrivalHallNameList::SetFromDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetFromDate(AValue);
    lblFrom->setText(DateToStr(AValue));
    ListStatusModes::Apply(*this, {}, FLastMode, FOverrideAttr);
}

void TArrivalHallNameList::SetToDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetToDate(AValue);
    lblTo->setText(DateToStr(AValue));
}

void TArrivalHallNameList::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1SaveProperties(AFile, AKey);
    if (!cxcbHallRessourceType->isHidden())
        AFile.WriteString(AKey, ResourceTypeKey, RoomListReportParts::CheckedIndexesCSV(*cxcbHallRessourceType));
}

void TArrivalHallNameList::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1ReadProperties(AFile, AKey);
    if (AFile.SectionExists(AKey) && !cxcbHallRessourceType->isHidden())
        RoomListReportParts::CheckIndexesCSV(*cxcbHallRessourceType, AFile.ReadString(AKey, ResourceTypeKey, QString()));
}

QString TArrivalHallNameList::SortIndex() const
{
    if (rbtn_Sort_Date->isChecked())
        return PageOrder + S("SortTime;ReferenceNumber;GuestNumber");
    if (rbtn_Sort_Ref->isChecked())
        return PageOrder + S("ReferenceNumber;GuestNumber;NameToPrint");
    return PageOrder + S("NameToPrint;ReferenceNumber;GuestNumber");
}

QString TArrivalHallNameList::TitleText() const
{
    const QDate day = QDate::fromString(FPageDay.left(8), S("yyyyMMdd"));
    return tr("Arrivals hall namelist on %1").arg(day.isValid() ? DateToStr(DateTimeFromQDate(day)) : FPageDay);
}

QString TArrivalHallNameList::Field(const char* AName) const
{
    const TField* field = FList->FindField(S(AName));
    return field && !field->IsNull() ? field->AsString() : QString();
}

TppReport* TArrivalHallNameList::PrepareNew()
{
    TppReport* result = TADIListsStandardMDIForm_W10::PrepareNew();
    if (!HotelNumberCSV().isEmpty())
        rcblHotel->Controller()->SetHotelNumbersSelected(HotelNumberCSV());
    ShowProgress(tr("arrival"), tr("Drawing report.... Please wait"));
    SetListCriteria();
    FList->DoIt();
    if (!FList->AnyData()) {
        ShowNoReservations();
        return result;
    }
    FReport->Footer().SetVisible(THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) || !IsExcelFormat());
    FList->SetIndexFieldNames(SortIndex());
    FList->First();
    FFirstDay = Field("ShownArrivalDate");
    FDayGroup->SetNewPage(true);
    FHallGroup->SetNewPage(true);
    FSeparator->SetVisible(THotelSetupTX::SettingBool(TSetting::hsShowExtraLineOnReports));
    FExtraLines->SetLines(RoomListReportParts::ExtraLines(SpinEditExtraLines->value()));
    FExtraLines->SetVisible(SpinEditExtraLines->value() > 0);
    GetEmailInfo()->Subject = tr("Arrivals report");
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    CloseProgress();
    return FReport.get();
}

void TArrivalHallNameList::SetListCriteria()
{
    TMemQueryTable& list = *FList;
    TListCriteria& c = list.Criteria;
    THallListCriteria& h = list.HallCriteria;
    TRoomListCriteria& r = list.RoomCriteria;
    // The progress box is the base's: ShowProgress has shown it.
    c.HotelNumbers = CheckedHotelNumbers();
    list.Close();
    c.NameList = true;
    c.FromDate = FromDate();
    c.ToDate = ToDate();
    const TDateTime starts = THotelSetupTX::SettingTime(TSetting::hsArr24HoursStarts);
    c.DateStart = TDateTime(starts.Value() - std::floor(starts.Value()));
    h.FilterHallTypes = editHallType->text().trimmed();
    h.SetFilterHallNumbers(editHallNumber->text().trimmed());
    c.CustomerNumbers.clear();
    c.Products.clear();
    c.SetArrivalTime(meArrivalsBefore->text());
    c.QueryType = TQueryType::qtArrivalDate;
    c.BookingType = TBookingType::btHalls;
    c.PagePerDay = true;
    r.IncludeGroupSeperator = false;
    r.GroupList = false;
    c.IncludeNotes = cbReceptionNote->isChecked() || cbArrangementNotes->isChecked() || cbSalesNotes->isChecked();
    ReportFormParts::TypesIntoCriteria(*this, c);
    ReportFormParts::StatusIntoCriteria(*this, c);
    h.IncludeEmptyHalls = false;
    c.includeDeposit = false;
    h.IncludeTables = false;
    h.IncludeTableSetupNote = false;
    h.ShowTotalPriceFromRes = false;
    h.IncludeHallNameList = true;
    c.VATFactor = 1;
    r.ShowPrices = false;
    h.OnlyPlenum = false;
    h.HallResourceTypeSet =
        cxcbHallRessourceType->isHidden() ? THallTypeResourceTypeSet() : RoomListReportParts::CheckedResourceTypes(*cxcbHallRessourceType);
}
