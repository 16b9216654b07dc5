#include "Units/reports/conference/ConferenceInHouse_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/WareLinkGroupFX.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/cxCheckComboBoxCL.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/lists/ReportFieldDefs.h"
#include "Units/reportframework/ReportCriteriaPanels.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/conference/ConferenceListLayout.h"
#include "Units/settings/HotelHeader.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

}   // namespace

const QString TConfInHouseForm::WareLinkGroupKey = QStringLiteral("WareLinkGroup");

TConfInHouseForm::~TConfInHouseForm() = default;

TConfInHouseForm::TConfInHouseForm(QWidget* AOwner, const QString& AReportName)
    : TConferenceListForm(AOwner, AReportName, TDesign::InHouse)
{
    setWindowTitle(tr("Inhouse - Conference"));
    TReportCriteriaPanels* c = Criteria();

    // Filters: the ware link groups with their all and none buttons, above the hall criteria.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    int at = f->indexOf(pnlHallCriteria);
    lblWareLinkGroup = new QLabel(tr("Ware link group"), filters);
    lblWareLinkGroup->setObjectName(S("lblWareLinkGroup"));
    f->insertWidget(at++, lblWareLinkGroup);
    auto* groups = new QHBoxLayout;
    clbWareLinkGroup = new TCheckedComboBox(filters);
    clbWareLinkGroup->setObjectName(S("clbWareLinkGroup"));
    groups->addWidget(clbWareLinkGroup, 1);
    btnWareLinkGroupAll = AddCriteriaButton(filters, groups, "btnWareLinkGroupAll", tr("A"));
    btnWareLinkGroupNone = AddCriteriaButton(filters, groups, "btnWareLinkGroupNone", tr("N"));
    f->insertLayout(at++, groups);
    connect(btnWareLinkGroupAll, &QPushButton::clicked, this, [this] { btnWareLinkGroupAllClick(); });
    connect(btnWareLinkGroupNone, &QPushButton::clicked, this, [this] { btnWareLinkGroupNoneClick(); });

    // Display: the alternative number after the linked halls.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    cbAltResNo = AddCriteriaCheckBox(display, d, "cbAltResNo", tr("Alt. res. no."));
    d->removeWidget(cbAltResNo);
    d->insertWidget(d->indexOf(cbShowLinked) + 1, cbAltResNo);
    connect(cbAltResNo, &QCheckBox::clicked, this, [this] { cbEmptyHallsClick(); });

    // Sort by: "Date / Time / Course" after "Date / Course".
    QWidget* sort = c->SortByPanel()->widget();
    QVBoxLayout* o = c->Contents(TUsageType::utSortBy);
    rbDateTimeCourse = AddCriteriaRadioButton(sort, o, "rbDateTimeCourse", tr("Date / Time / Course"));
    o->removeWidget(rbDateTimeCourse);
    o->insertWidget(o->indexOf(rbtn_Sort_DateCourse) + 1, rbDateTimeCourse);
    connect(rbDateTimeCourse, &QRadioButton::toggled, this, [this](bool AOn) {
        if (AOn)
            rbDateCourseClick();
    });
}

void TConfInHouseForm::Creating()
{
    TConferenceListForm::Creating();
    rbDateTimeCourse->setVisible(!rbtn_Sort_DateCourse->isHidden());
    // Every ware link group of the shared list, all checked.
    TcxCheckComboBoxCL::AddItems(clbWareLinkGroup, TWareLinkGroupFX::Shared()->Client(), S("Id"), S("Name"), true, true, false, QString(), QString(),
                                 TcxCheckBoxState::cbsChecked, {});
    clbWareLinkGroup->UpdateHeaderText();
    FWareLinkGroupTimeSL.reset();
}

void TConfInHouseForm::SetFormComponents()
{
    TConferenceListForm::SetFormComponents();
    rbDateTimeCourse->setVisible(THotelSetupTX::SettingBool(TSetting::hsNameListMeetingEnabled));
    TcxCheckComboBoxCL::SetAllCheckedStatus(clbWareLinkGroup, TcxCheckBoxState::cbsUnchecked, -1);
}

void TConfInHouseForm::ApplyStatusMode(TPeriodMode AMode)
{
    const QList<QCheckBox*> booked{cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ};
    switch (AMode) {
    case TPeriodMode::Later:
        for (QCheckBox* c : booked)
            c->setChecked(true);
        cbInHouse->setChecked(true);
        for (QCheckBox* c : {cbOutOfHouse, cbXCancelled, cbNoShow})
            c->setChecked(false);
        break;
    case TPeriodMode::Equal:
        bbtnDefaultStatusClick();
        break;
    case TPeriodMode::Earlier:
        for (QCheckBox* c : booked)
            c->setChecked(false);
        cbInHouse->setChecked(true);
        cbOutOfHouse->setChecked(true);
        cbXCancelled->setChecked(false);
        cbNoShow->setChecked(false);
        break;
    case TPeriodMode::None:
        break;
    }
}

QString TConfInHouseForm::ProgressWord() const
{
    return tr("Inhouse");
}

bool TConfInHouseForm::CourseSortChecked() const
{
    return TConferenceListForm::CourseSortChecked() || rbDateTimeCourse->isChecked();
}

QString TConfInHouseForm::CourseField() const
{
    return rbDateTimeCourse->isChecked() ? S("ProductDescriptionTIME") : S("ProductDescription");
}

QString TConfInHouseForm::TitleText() const
{
    if (sbPagePerDay->isChecked())
        return tr("Halls Inhouse on %1").arg(LineDate("DateStamp"));
    return tr("%1 on period: %2 to %3").arg(tr("Halls Inhouse"), DateToStr(FromDate()), DateToStr(ToDate()));
}

QString TConfInHouseForm::SubjectText() const
{
    if (sbPagePerDay->isChecked())
        return tr("Halls Inhouse report");
    // The period form also for a single day.
    return tr("Halls Inhouse on %1 to %2").arg(DateToStr(FromDate()), DateToStr(ToDate()));
}

QString TConfInHouseForm::SortIndex() const
{
    const QString day = sbPagePerDay->isChecked() ? S("DateStamp;") : QString();
    if (rbtn_Sort_Alfa->isChecked())
        return day + S("NameToPrint;ReferenceNumber;GuestNumber");
    if (rbtn_Sort_GrpAlpha->isChecked())
        return day + S("Company;NameToPrint;ReferenceNumber;GuestNumber");
    if (rbtn_Sort_Date->isChecked())
        return day + S("ArrivalDate;ArrivalTime;ReferenceNumber;GuestNumber");
    if (rbtn_Sort_DateHall->isChecked())
        return day + S("ArrivalDate;ConferenceRoomNumber;ArrivalTime;ReferenceNumber;GuestNumber");
    if (rbtn_Sort_Ref->isChecked())
        return sbPagePerDay->isChecked() ? S("DateStamp;ReferenceNumber;NameToPrint;GuestNumber") : S("ReferenceNumber;GuestNumber;NameToPrint");
    if (rbtn_Sort_RoomNumber->isChecked())
        return day + S("ConferenceRoomNumber;ReferenceNumber;GuestNumber");
    if (rbtn_Sort_DateCourse->isChecked())
        return S("DateStamp;ProductDescription;NameToPrint;ReferenceNumber;GuestNumber");
    return S("DateStamp;ProductDescriptionTIME;NameToPrint;ReferenceNumber;GuestNumber");
}

void TConfInHouseForm::BeforeRun()
{
    // The ids of the checked groups, in the order of the list.
    FWareLinkGroupTimeSL = TcxCheckComboBoxCL::GetCheckedItemObjectList(clbWareLinkGroup, TcxCheckBoxState::cbsChecked);
}

void TConfInHouseForm::SetListCriteria()
{
    TConferenceListForm::SetListCriteria();
    List()->HallCriteria.ShowTimeForWareLinkSL = FWareLinkGroupTimeSL.get();
}

QString TConfInHouseForm::WareLinkGroupHeading(int AId)
{
    TDataSet& groups = *TWareLinkGroupFX::Shared()->Client();
    for (groups.First(); !groups.Eof(); groups.Next())
        if (groups.FieldByName(S("Id"))->AsInteger() == AId)
            return groups.FieldByName(S("Name"))->AsString().left(WareLinkHeadingLength);
    return QString();
}

void TConfInHouseForm::PrepareOwnColumns(TLayout& ALayout)
{
    TLayout& l = ALayout;
    // The reference column, or the alternative number.
    const bool alternative = cbAltResNo->isChecked();
    l.ReferenceHead->SetCaption(alternative ? tr("Alt.res.no.") : tr("Ref."));
    l.Reference->SetDataField(alternative ? S("AltResNo") : S("ReferenceNumber"));
    // With the time and course sort: the purpose and the method of payment.
    if (rbDateTimeCourse->isChecked()) {
        l.TableSetupHead->SetCaption(THeader::GetPurposeHeader(false, true));
        l.TableSetup->SetDataField(S("PurposeText"));
        l.ProductHead->SetCaption(tr("Payment"));
        l.Product->SetDataField(S("MethodOfPaymentText"));
    }
    // The ware link groups' times in place of the seating, the product and the prices.
    for (int i = 0; i < TLayout::WareLinkColumns; ++i) {
        l.WareLinkHeads[i]->SetVisible(false);
        l.WareLinkTimes[i]->SetVisible(false);
        l.WareLinkTimes[i]->SetDataField(QString());
    }
    const int checked = FWareLinkGroupTimeSL ? FWareLinkGroupTimeSL->Count() : 0;
    if (checked == 0)
        return;
    for (TppComponent* c : std::initializer_list<TppComponent*>{l.TableSetupHead, l.TableSetup, l.ProductHead, l.Product, l.PriceHead,
                                                                 l.Price, l.PriceDaySum, l.PricePageSum})
        c->SetVisible(false);
    for (int i = 0; i < std::min(checked, int(TLayout::WareLinkColumns)); ++i) {
        const int id = StrToIntDef(FWareLinkGroupTimeSL->Strings(i), 0);
        const QString heading = WareLinkGroupHeading(id);
        l.WareLinkHeads[i]->SetCaption(heading);
        l.WareLinkHeads[i]->SetVisible(true);
        // A group the shared list no longer holds prints nothing under its empty heading.
        l.WareLinkTimes[i]->SetDataField(heading.isEmpty() ? QString() : ReportFieldDefs::WareLinkGroupTimePrefix + QString::number(id));
        l.WareLinkTimes[i]->SetVisible(true);
    }
}

void TConfInHouseForm::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TConferenceListForm::PropSaveMain1SaveProperties(AFile, AKey);
    AFile.WriteString(AKey, WareLinkGroupKey, TcxCheckComboBoxCL::GetCheckedItemObjectString(clbWareLinkGroup, TcxCheckBoxState::cbsChecked, S(",")));
}

void TConfInHouseForm::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TConferenceListForm::PropSaveMain1ReadProperties(AFile, AKey);
    if (!AFile.SectionExists(AKey))
        return;
    // An entry that is no whole number is left out rather than stopping the others.
    TcxCheckComboBoxCL::SetCheckedObjects(clbWareLinkGroup, ReportFormParts::WholeNumbers(AFile.ReadString(AKey, WareLinkGroupKey, QString())),
                                          TcxCheckBoxState::cbsChecked);
}

void TConfInHouseForm::btnWareLinkGroupAllClick()
{
    TcxCheckComboBoxCL::SetAllCheckedStatus(clbWareLinkGroup, TcxCheckBoxState::cbsChecked, -1);
}

void TConfInHouseForm::btnWareLinkGroupNoneClick()
{
    TcxCheckComboBoxCL::SetAllCheckedStatus(clbWareLinkGroup, TcxCheckBoxState::cbsUnchecked, -1);
}

TppReport* TConfInHouseForm::PrepareNew()
{
    TppReport* result = TConferenceListForm::PrepareNew();
    TppReport* list = PrepareList();
    return list ? list : result;
}
