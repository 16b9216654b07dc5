#include "Units/reports/RoomsGroupsArrival.h"

#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/gui/DialogCL.h"
#include "Units/lists/GroupsList.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/rooms/RoomFX.h"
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

int WholeDay(TDateTime ADate) { return int(std::floor(ADate.Value())); }

}   // namespace

TGroupListForm::TGroupListForm(QWidget* AOwner, const QString& AReportName) : TADIListsStandardMDIForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Arrivals - Groups"));
    TReportCriteriaPanels* c = Criteria();

    // Filters: the rooms threshold of the whole reservation and the serial numbers.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    // Below the panel's heading.
    int at = 1;
    const auto insert = [f, &at](QWidget* AWidget) { f->insertWidget(at++, AWidget); };
    insert(new QLabel(tr("Rooms:"), filters));
    speNumRooms = new QSpinBox(filters);
    speNumRooms->setObjectName(S("speNumRooms"));
    speNumRooms->setRange(0, MaxRooms);
    insert(speNumRooms);
    insert(new QLabel(tr("( Entire reservation )"), filters));
    lblSerialNumber = new QLabel(tr("Serial no. (no1,no2,no3)"), filters);
    lblSerialNumber->setObjectName(S("lblSerialNumber"));
    lblSerialNumber->setWordWrap(true);
    insert(lblSerialNumber);
    edSerialNumber = new QLineEdit(filters);
    edSerialNumber->setObjectName(S("edSerialNumber"));
    insert(edSerialNumber);

    // Display: country code and main notes beside the base's notes and page per day.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    cbShowCountryCode = AddCriteriaCheckBox(display, d, "cbShowCountryCode", tr("Country code"));
    cbShowMainNote = AddCriteriaCheckBox(display, d, "cbShowMainNote", tr("Main notes"));
    for (QCheckBox* box : {cbShowCountryCode, cbShowMainNote}) {
        d->removeWidget(box);
        d->insertWidget(1, box);
    }
    cbCalcWithVATFactor->hide();
    cbShowRoomName->hide();

    // Sort by: reference number, name and date.
    QWidget* sort = c->SortByPanel()->widget();
    QVBoxLayout* o = c->Contents(TUsageType::utSortBy);
    rbSortReference = AddCriteriaRadioButton(sort, o, "rbSortReference", tr("Referencenumber"));
    o->removeWidget(rbSortReference);
    o->insertWidget(1, rbSortReference);
    rbtn_Sort_Alfa->setText(tr("Name"));
    rbtn_Sort_Date->setText(tr("Date"));
    for (QRadioButton* r : {rbtn_Sort_Ref, rbtn_Sort_RoomNumber, rbtn_Sort_GrpAlpha, rbtn_Group_HRes})
        r->hide();

    FList = std::make_unique<TGroupsList>();
    BuildLayout();
}

TGroupListForm::~TGroupListForm() = default;

void TGroupListForm::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    const int hotel = RoomListReportParts::LoginHotel();
    speNumRooms->setValue(THotelSetupTX::SettingInt(TSetting::hsDefineGroupsInt, hotel));
    CheckBoxOwnerReservation1->setVisible(TRoomFX::GetAnyOwnerRooms(-1));
    ReportOwnerToggle::SetOwnerState(*CheckBoxOwnerReservation1, TReportOwnerReservation::rorIncluded);
    const bool grouping = THotelSetupTX::SettingBool(TSetting::hsEnableGroupingOfReservations, hotel);
    lblSerialNumber->setVisible(grouping);
    edSerialNumber->setVisible(grouping);
    meArrivalsBefore->show();
    rbSortReference->setChecked(true);
}

void TGroupListForm::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    speNumRooms->setValue(THotelSetupTX::SettingInt(TSetting::hsDefineGroupsInt, RoomListReportParts::LoginHotel()));
    cbShowMainNote->setChecked(false);
    cbShowCountryCode->setChecked(false);
    edSerialNumber->clear();
    rbSortReference->setChecked(true);
}

void TGroupListForm::SetFromDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetFromDate(AValue);
    ApplyStatusPreset();
}

void TGroupListForm::ApplyStatusPreset()
{
    const int today = WholeDay(THotelSetupTX::SystemDateGet());
    const int from = WholeDay(FromDate());
    if (from > today) {
        for (QCheckBox* c : {cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ, cbInHouse})
            c->setChecked(true);
        for (QCheckBox* c : {cbOutOfHouse, cbXCancelled, cbNoShow})
            c->setChecked(false);
    } else if (from == today) {
        TADIListsStandardMDIForm_W10::bbtnDefaultStatusClick();
    } else {
        cbOutOfHouse->setChecked(true);
        for (QCheckBox* c : {cbInHouse, cbXCancelled, cbNoShow})
            c->setChecked(false);
        const bool due = WholeDay(ToDate()) >= today;
        for (QCheckBox* c : {cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ})
            c->setChecked(due);
    }
}

QString TGroupListForm::SortIndex() const
{
    const QString order = rbtn_Sort_Alfa->isChecked()   ? S("Arrname;Roomtype;Arrivaldate")
                          : rbtn_Sort_Date->isChecked() ? S("Arrivaldate;Referencenumber;Roomtype")
                                                        : S("Referencenumber;Roomtype;Arrivaldate");
    // A page per arrival date breaks on the date: in any other order a date's blocks would
    // be scattered over as many pages as the order interleaves them.
    return sbPagePerDay->isChecked() ? S("GroupID;") + order : order;
}

QString TGroupListForm::TitleText() const
{
    if (!sbPagePerDay->isChecked() && WholeDay(FromDate()) != WholeDay(ToDate()))
        return tr("Group arrival on %1 to %2").arg(DateToStr(FromDate()), DateToStr(ToDate()));
    const QDate arrival = QDate::fromString(FPageDay, QStringLiteral("yyyyMMdd"));
    return tr("Group arrival on %1").arg(arrival.isValid() ? DateToStr(DateTimeFromQDate(arrival)) : DateToStr(FromDate()));
}

QString TGroupListForm::SubjectText() const
{
    if (sbPagePerDay->isChecked() || WholeDay(FromDate()) == WholeDay(ToDate()))
        return tr("Group arrival report");
    return tr("Group arrival on %1 to %2").arg(DateToStr(FromDate()), DateToStr(ToDate()));
}

bool TGroupListForm::FooterVisible() const
{
    return !IsExcelFormat() || THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport, RoomListReportParts::LoginHotel());
}

void TGroupListForm::CopyCriteria()
{
    // The list empties itself for the run; closed, it would lose its columns.
    TGroupsList& list = *FList;
    TListCriteria& c = list.Criteria;
    TGroupListCriteria& g = list.GroupCriteria;
    c.FromDate = FromDate();
    c.ToDate = ToDate();
    c.SetArrivalTime(meArrivalsBefore->text());
    c.HotelNumbers = CheckedHotelNumbers();
    ReportFormParts::TypesIntoCriteria(*this, c);
    c.PagePerDay = sbPagePerDay->isChecked();
    ReportFormParts::StatusIntoCriteria(*this, c);
    g.SetMinNrOfRooms(speNumRooms->value());
    g.OnlyWithinDates = false;
    g.BreakOnArrivalDate = sbPagePerDay->isChecked();
    if (!CheckBoxOwnerReservation1->isHidden())
        g.ReportOwnerReservation = ReportOwnerToggle::OwnerState(*CheckBoxOwnerReservation1);
    // A hidden field is empty after a reset, so no serial number filters then.
    c.SerialNumbers = edSerialNumber->isHidden() ? QString() : edSerialNumber->text();
    FPipeline->SetDataSet(FList.get());
    list.DoIt();
}

TppReport* TGroupListForm::PrepareNew()
{
    TppReport* result = TADIListsStandardMDIForm_W10::PrepareNew();
    ShowProgress(tr("arrival"), tr("Drawing report.... Please wait"));
    CopyCriteria();
    ApplyLayoutOptions();
    TGroupsList& list = *FList;
    list.SetIndexFieldNames(SortIndex());
    list.First();
    FFirstDay = list.Active() && !list.Eof() ? list.FieldByName(S("ArrivalDate"))->AsString() : QString();
    GetEmailInfo()->Subject = SubjectText();
    if (list.RecordCount() > 0) {
        FReport->Footer().SetVisible(FooterVisible());
        FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
        return FReport.get();
    }
    CloseProgress();
    TDialog::MessageDLGCenter(this, tr("No reservation matching criteria."), TMsgDlgType::mtInformation,
                              TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
    return result;
}
