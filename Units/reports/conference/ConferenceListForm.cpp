#include "Units/reports/conference/ConferenceListLayout.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/HallTypeTexts.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/DialogCL.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/products/ProductFX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reportframework/ReportProgress.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reservations/ReservationMeetingXTabFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

int WholeDay(TDateTime ADate) { return int(std::floor(ADate.Value())); }

constexpr int MaxMinPax = 99, MaxMaxPax = 9999;
const QString DefaultArrivalsBefore = QStringLiteral("23:59");

}   // namespace

TConferenceListForm::~TConferenceListForm() = default;

TConferenceListForm::TConferenceListForm(QWidget* AOwner, const QString& AReportName, TDesign ADesign)
    : TADIListsStandardMDIForm_W10(AOwner, AReportName), FDesign(ADesign)
{
    TReportCriteriaPanels* c = Criteria();

    // Filters: the size, the resource types, then products and customers among the hall criteria.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    int at = f->indexOf(pnlHallCriteria);
    auto* size = new QWidget(filters);
    auto* sizeRow = new QHBoxLayout(size);
    sizeRow->setContentsMargins(0, 0, 0, 0);
    sizeRow->addWidget(new QLabel(tr("Size (Pax)"), size));
    spedMinPax = new QSpinBox(size);
    spedMinPax->setObjectName(S("spedMinPax"));
    spedMinPax->setRange(0, MaxMinPax);
    spedMaxPax = new QSpinBox(size);
    spedMaxPax->setObjectName(S("spedMaxPax"));
    spedMaxPax->setRange(0, MaxMaxPax);
    sizeRow->addWidget(spedMinPax);
    sizeRow->addWidget(spedMaxPax);
    f->insertWidget(at++, size);
    lblRessourceType = new QLabel(tr("Resource Type:"), filters);
    lblRessourceType->setObjectName(S("lblRessourceType"));
    f->insertWidget(at++, lblRessourceType);
    cxcbHallRessourceType = new TCheckedComboBox(filters);
    cxcbHallRessourceType->setObjectName(S("cxcbHallRessourceType"));
    f->insertWidget(at++, cxcbHallRessourceType);
    if (auto* form = qobject_cast<QFormLayout*>(pnlHallCriteria->layout())) {
        ProductNames = new QLineEdit(pnlHallCriteria);
        ProductNames->setObjectName(S("ProductNames"));
        sbbtnProdSearch = new QPushButton(tr("Search"), pnlHallCriteria);
        sbbtnProdSearch->setObjectName(S("sbbtnProdSearch"));
        auto* product = new QHBoxLayout;
        product->addWidget(ProductNames);
        product->addWidget(sbbtnProdSearch);
        form->addRow(tr("Product name:"), product);
        CustomerNumbers = new QLineEdit(pnlHallCriteria);
        CustomerNumbers->setObjectName(S("CustomerNumbers"));
        form->addRow(tr("Customer nr:"), CustomerNumbers);
    }
    connect(sbbtnProdSearch, &QPushButton::clicked, this, [this] { SearchForProduct(); });

    // Display.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    int shown = d->indexOf(cbCalcWithVATFactor);
    const auto toggle = [&](const char* AName, const QString& ACaption) {
        QCheckBox* box = AddCriteriaCheckBox(display, d, AName, ACaption);
        d->removeWidget(box);
        d->insertWidget(shown++, box);
        return box;
    };
    cbPrices = toggle("cbPrices", tr("Prices"));
    d->removeWidget(cbCalcWithVATFactor);
    d->insertWidget(shown++, cbCalcWithVATFactor);
    cbShowResTotalPrice = toggle("cbShowResTotalPrice", tr("Total price"));
    cbShowResTotalPrice->setToolTip(tr("Show total price from reservation"));
    cbShowDepDiff = toggle("cbShowDepDiff", tr("Deposit difference"));
    cbEmptyHalls = toggle("cbEmptyHalls", tr("Include empty halls"));
    cbIncludeTableNote = toggle("cbIncludeTableNote", tr("Tablesetup notes"));
    cbIncludeTables = toggle("cbIncludeTables", tr("Include tables"));
    cbIncludeOnlyPlenum = toggle("cbIncludeOnlyPlenum", tr("Include only Plenum"));
    cbIncludeHallNameList = toggle("cbIncludeHallNameList", tr("Include hall namelist"));
    cbShowPlenum = toggle("cbShowPlenum", tr("Plenum"));
    cbIncludeMeetinngInfo = toggle("cbIncludeMeetinngInfo", tr("Include meeting info"));
    cbIncludeAttendees = toggle("cbIncludeAttendees", tr("Include attendees"));
    cbCourseMainReservation = toggle("cbCourseMainReservation", QString());
    RoomListReportParts::SetupCourseMainToggle(*cbCourseMainReservation);
    cbShowBookedPax = toggle("cbShowBookedPax", tr("Booked pax"));
    cbShowBookedPax->setToolTip(tr("Show booked pax instead of hall pax"));
    cbShowLinked = toggle("cbShowLinked", tr("Linked halls"));
    auto* orientation = new QHBoxLayout;
    d->insertLayout(shown++, orientation);
    rbPortrait = AddCriteriaRadioButton(display, orientation, "rbPortrait", tr("Portrait"));
    rblandscape1 = AddCriteriaRadioButton(display, orientation, "rblandscape1", tr("Landscape"));
    // A choice of its own, apart from the other choices of the panel.
    auto* layouts = new QButtonGroup(this);
    layouts->addButton(rbPortrait);
    layouts->addButton(rblandscape1);
    // "Page per Course" beside "Page per day": at most one of the two is down.
    spedPagePerCourse = AddCriteriaCheckBox(display, d, "spedPagePerCourse", tr("Page per Course"));
    for (int i = 0; i < d->count(); ++i) {
        auto* row = qobject_cast<QBoxLayout*>(d->itemAt(i)->layout());
        if (row && row->indexOf(sbPagePerDay) >= 0) {
            d->removeWidget(spedPagePerCourse);
            row->insertWidget(row->indexOf(sbPagePerDay) + 1, spedPagePerCourse);
            break;
        }
    }
    connect(sbPagePerDay, &QCheckBox::toggled, this, [this](bool AOn) {
        if (AOn)
            spedPagePerCourse->setChecked(false);
    });
    connect(spedPagePerCourse, &QCheckBox::toggled, this, [this](bool AOn) {
        if (AOn)
            sbPagePerDay->setChecked(false);
    });
    rbExcelFormatOld->hide();
    rbExcelFormatNew->hide();
    // The hotel list's None button checks the signed-in hotel alone: "Default" here.
    if (auto* none = findChild<QPushButton*>(S("bbtnHotelsNone")))
        none->setText(tr("Default"));

    connect(cbPrices, &QCheckBox::clicked, this, [this] { cbPricesClick(); });
    for (QCheckBox* b : {cbEmptyHalls, cbIncludeTableNote, cbShowResTotalPrice, cbIncludeTables, cbIncludeOnlyPlenum, cbIncludeHallNameList})
        connect(b, &QCheckBox::clicked, this, [this] { cbEmptyHallsClick(); });
    for (QCheckBox* b : {cbIncludeMeetinngInfo, cbIncludeAttendees, cbShowBookedPax})
        connect(b, &QCheckBox::clicked, this, [this] { cbIncludeMeetinngInfoClick(); });

    // Sort by: the base's sorts re-captioned and four of the conference lists.
    QWidget* sort = c->SortByPanel()->widget();
    QVBoxLayout* o = c->Contents(TUsageType::utSortBy);
    rbtn_Sort_Alfa->setText(tr("Company"));
    rbtn_Sort_GrpAlpha->hide();
    rbtn_Group_HRes->hide();
    const auto sortToggle = [&](const char* AName, const QString& ACaption, QRadioButton* AAfter) {
        QRadioButton* r = AddCriteriaRadioButton(sort, o, AName, ACaption);
        o->removeWidget(r);
        o->insertWidget(o->indexOf(AAfter) + 1, r);
        return r;
    };
    rbtn_Sort_DateWeek = sortToggle("rbtn_Sort_DateWeek", tr("Date / Week"), rbtn_Sort_Date);
    rbtn_Sort_DateHall = sortToggle("rbtn_Sort_DateHall", tr("Date / Hall number"), rbtn_Sort_DateWeek);
    rbtn_Sort_DateCourse = sortToggle("rbtn_Sort_DateCourse", tr("Date / Course"), rbtn_Sort_RoomNumber);
    rbtn_Sort_Staff = sortToggle("rbtn_Sort_Staff", tr("Staff"), rbtn_Sort_DateCourse);
    for (QRadioButton* r : {rbtn_Sort_Alfa, rbtn_Sort_GrpAlpha, rbtn_Sort_Date, rbtn_Sort_DateWeek, rbtn_Sort_DateHall, rbtn_Sort_Ref,
                            rbtn_Sort_RoomNumber, rbtn_Sort_DateCourse})
        connect(r, &QRadioButton::toggled, this, [this](bool AOn) {
            if (AOn)
                rbDateCourseClick();
        });

    if (FDesign != TDesign::Arrival)
        ShapeInHouseAndDepartureCriteria(orientation);

    MemQueryTable1 = std::make_unique<TMemQueryTable>();
    pplMemQueryTable = std::make_unique<TppDBPipeline>(MemQueryTable1.get(), S(FDesign == TDesign::Arrival ? "pplMemQueryTable" : "pplReservations"));
}

void TConferenceListForm::ShapeInHouseAndDepartureCriteria(QLayout* AOrientation)
{
    // What the arrival list has and these lists have not.
    for (QWidget* w : std::initializer_list<QWidget*>{cbShowDepDiff, cbIncludeMeetinngInfo, cbIncludeAttendees, rbtn_Sort_Staff, rbtn_Sort_DateWeek})
        w->hide();
    HideArrivalsBefore();
    rbtn_Sort_Alfa->setText(tr("Last name"));
    rbtn_Sort_GrpAlpha->show();
    cbShowResTotalPrice->setText(tr("Total price from reservation"));
    cbShowResTotalPrice->setToolTip(QString());
    // Customer numbers take the hall number's keys: digits, the range sign and the list's separators.
    AcceptNumberList(CustomerNumbers);
    // The page buttons below the "Landscape" toggle.
    QVBoxLayout* d = Criteria()->Contents(TUsageType::utDisplay);
    for (int i = 0; i < d->count(); ++i) {
        auto* row = qobject_cast<QBoxLayout*>(d->itemAt(i)->layout());
        if (!row || row->indexOf(sbPagePerDay) < 0)
            continue;
        QLayoutItem* pages = d->takeAt(i);
        d->insertItem(d->indexOf(AOrientation) + 1, pages);
        break;
    }
}

void TConferenceListForm::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    TMemQueryTable& list = *MemQueryTable1;
    list.Criteria.QueryType = ListQueryType();
    list.Criteria.BookingType = TBookingType::btHalls;
    list.Criteria.PagePerDay = false;
    list.RoomCriteria.IncludeGroupSeperator = false;
    list.RoomCriteria.GroupList = false;
    SetFromDate(THotelSetupTX::SystemDateGet());
    SetToDate(THotelSetupTX::SystemDateGet());
    const bool types = RoomListReportParts::FillResourceTypeCombo(*cxcbHallRessourceType, THallTypeResourceType::htrtHall);
    cxcbHallRessourceType->setVisible(types);
    lblRessourceType->setVisible(types);
    const bool meetings = THotelSetupTX::SettingBool(TSetting::hsNameListMeetingEnabled);
    cbIncludeHallNameList->setVisible(meetings);
    rbtn_Sort_DateCourse->setVisible(meetings);
    cbIncludeMeetinngInfo->setVisible(meetings && FDesign == TDesign::Arrival);
    const bool courses = THotelSetupTX::SettingBool(TSetting::hsInternalCourseProduction, RoomListReportParts::LoginHotel());
    cbCourseMainReservation->setVisible(courses);
    cbShowBookedPax->setVisible(courses);
    SetFormComponents();
}

void TConferenceListForm::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    const bool meetings = THotelSetupTX::SettingBool(TSetting::hsNameListMeetingEnabled);
    ProductNames->clear();
    CustomerNumbers->clear();
    cbEmptyHalls->setChecked(false);
    cbIncludeTableNote->setChecked(false);
    // The in-house list shows its prices by default, the others as the hotel says.
    cbPrices->setChecked(FDesign == TDesign::InHouse || THotelSetupTX::SettingBool(TSetting::hsShowPricesInArrivalsReports));
    cbShowResTotalPrice->setChecked(false);
    cbShowDepDiff->setChecked(THotelSetupTX::SettingBool(TSetting::hsShowDepositOnArrivalPlan));
    cbCalcWithVATFactor->setChecked(false);
    cbPricesClick();
    if (!cxcbHallRessourceType->isHidden()) {
        cxcbHallRessourceType->SetUnCheckedAll();
        cxcbHallRessourceType->SetState(int(THallTypeResourceType::htrtHall), Qt::Checked);
        cxcbHallRessourceType->UpdateHeaderText();
    }
    cbIncludeHallNameList->setVisible(meetings);
    cbIncludeHallNameList->setChecked(meetings);
    spedMinPax->setValue(0);
    spedMaxPax->setValue(0);
    rbtn_Sort_DateCourse->setVisible(meetings);
    cbIncludeOnlyPlenum->setChecked(false);
    cbIncludeTables->setChecked(false);
    SetOwnerReservationState(TReportOwnerReservation::rorIncluded);
    ReportOwnerToggle::SetCheckState(*cbCourseMainReservation, TReportOwnerReservation::rorIncluded);
    cbIncludeMeetinngInfo->setChecked(false);
    cbIncludeAttendees->setChecked(false);
    cbIncludeMeetinngInfoClick();
    cbShowPlenum->setVisible(meetings);
    cbShowPlenum->setChecked(cbIncludeHallNameList->isChecked());
    cbShowLinked->setChecked(false);
    cbShowBookedPax->setChecked(true);
    rbPortrait->setChecked(true);
    spedPagePerCourse->setChecked(false);
    rbDateCourseClick();
}

// The window's own keys besides the base's: the checked resource types, the course toggle
// and the state of every toggle under its name.
void TConferenceListForm::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1SaveProperties(AFile, AKey);
    if (!cxcbHallRessourceType->isHidden())
        AFile.WriteString(AKey, HallTypeTexts::HallResourceTypeKey, RoomListReportParts::CheckedIndexesCSV(*cxcbHallRessourceType));
    AFile.WriteInteger(AKey, HallTypeTexts::CourseMainReservationStateKey, ReportOwnerToggle::OwnerStateValue(*cbCourseMainReservation));
    if (FDesign != TDesign::Arrival)
        return;
    for (QCheckBox* toggle : findChildren<QCheckBox*>())
        if (!toggle->objectName().isEmpty())
            AFile.WriteInteger(AKey, toggle->objectName(), int(toggle->checkState()));
}

void TConferenceListForm::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1ReadProperties(AFile, AKey);
    if (!AFile.SectionExists(AKey))
        return;
    if (!cxcbHallRessourceType->isHidden())
        RoomListReportParts::CheckIndexesCSV(*cxcbHallRessourceType, AFile.ReadString(AKey, HallTypeTexts::HallResourceTypeKey, QString()));
    ReportOwnerToggle::SetCheckState(*cbCourseMainReservation,
                                     ReportOwnerToggle::StateFromValue(AFile.ReadInteger(
                                         AKey, HallTypeTexts::CourseMainReservationStateKey, ReportOwnerToggle::OwnerStateIncludedValue)));
    for (QCheckBox* toggle : FDesign == TDesign::Arrival ? findChildren<QCheckBox*>() : QList<QCheckBox*>()) {
        if (toggle->objectName().isEmpty())
            continue;
        const int state = AFile.ReadInteger(AKey, toggle->objectName(), int(toggle->checkState()));
        if (state == Qt::PartiallyChecked && !toggle->isTristate())
            continue;
        if (state >= Qt::Unchecked && state <= Qt::Checked)
            toggle->setCheckState(Qt::CheckState(state));
    }
    cbPricesClick();
    cbIncludeMeetinngInfoClick();
    rbDateCourseClick();
}

void TConferenceListForm::keyPressEvent(QKeyEvent* AEvent)
{
    if (AEvent->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TADIListsStandardMDIForm_W10::keyPressEvent(AEvent);
}

TConferenceListForm::TPeriodMode TConferenceListForm::PeriodMode(TDateTime AFirstDate, TDateTime ASystemDate)
{
    const int first = WholeDay(AFirstDate), today = WholeDay(ASystemDate);
    return first > today ? TPeriodMode::Later : first == today ? TPeriodMode::Equal : TPeriodMode::Earlier;
}

void TConferenceListForm::SetFromDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetFromDate(AValue);
    const TPeriodMode mode = PeriodMode(AValue, THotelSetupTX::SystemDateGet());
    if (!OverrideAttr || mode != FLastMode) {
        ApplyStatusMode(mode);
        FLastMode = mode;
        OverrideAttr = false;
    }
    lblFrom->setText(DateToStr(AValue));
}

void TConferenceListForm::SetToDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetToDate(AValue);
    lblTo->setText(DateToStr(AValue));
}

void TConferenceListForm::SetProductNames(const QString& AValue)
{
    ProductNames->setText(AValue);
}

void TConferenceListForm::bbtnDefaultStatusClick()
{
    if (FDesign == TDesign::Arrival) {
        TADIListsStandardMDIForm_W10::bbtnDefaultStatusClick();
        return;
    }
    for (QCheckBox* c : {cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ, cbInHouse, cbOutOfHouse, cbXCancelled, cbNoShow})
        c->setChecked(c == cbInHouse);
}

void TConferenceListForm::cbPricesClick()
{
    const bool prices = cbPrices->isChecked();
    cbShowResTotalPrice->setEnabled(prices);
    cbCalcWithVATFactor->setEnabled(prices);
    if (!prices) {
        cbShowResTotalPrice->setChecked(false);
        cbCalcWithVATFactor->setChecked(false);
    }
}

void TConferenceListForm::cbEmptyHallsClick()
{
    // The departure list keeps its sort.
    if (FDesign != TDesign::Departure && cbEmptyHalls->isChecked())
        rbtn_Sort_RoomNumber->setChecked(true);
}

void TConferenceListForm::cbIncludeMeetinngInfoClick()
{
    cbIncludeAttendees->setEnabled(cbIncludeMeetinngInfo->isChecked());
}

bool TConferenceListForm::CourseSortChecked() const
{
    return rbtn_Sort_DateCourse->isChecked();
}

void TConferenceListForm::rbDateCourseClick()
{
    const bool course = CourseSortChecked();
    spedPagePerCourse->setEnabled(course);
    if (course)
        return;
    spedPagePerCourse->setChecked(false);
    sbPagePerDay->setText(rbtn_Sort_DateWeek->isChecked() ? tr("Page per week") : tr("Page per day"));
}

bool TConferenceListForm::CourseTextsWithPax() const
{
    return THotelSetupTX::SettingBool(TSetting::hsInternalCourseProduction, RoomListReportParts::LoginHotel())
           && !cbCourseMainReservation->isHidden();
}

bool TConferenceListForm::PlenumMode() const
{
    return CourseTextsWithPax() && cbShowPlenum->isChecked();
}

void TConferenceListForm::SetListCriteria()
{
    TMemQueryTable& list = *MemQueryTable1;
    TListCriteria& c = list.Criteria;
    THallListCriteria& h = list.HallCriteria;
    TRoomListCriteria& r = list.RoomCriteria;
    // 1, 2, 3: the progress box goes to the list while it runs (PrepareList); the hotels;
    // the thin line is the layout's.
    c.HotelNumbers = CheckedHotelNumbers();
    // 4, 5: the period and the hotel's day start.
    list.Close();
    c.QueryType = ListQueryType();
    c.BookingType = TBookingType::btHalls;
    c.FromDate = FromDate();
    c.ToDate = ToDate();
    const TDateTime starts = THotelSetupTX::SettingTime(TSetting::hsArr24HoursStarts);
    c.DateStart = TDateTime(starts.Value() - std::floor(starts.Value()));
    // 6, 7: halls, customers, products and the latest arrival.
    h.FilterHallTypes = editHallType->text().trimmed();
    h.SetFilterHallNumbers(editHallNumber->text().trimmed());
    c.CustomerNumbers = ReportFormParts::WholeNumbers(CustomerNumbers->text());
    const bool arrival = FDesign == TDesign::Arrival;
    if (ProductNames->text().trimmed().isEmpty())
        c.Products.clear();
    else
        c.Products = arrival ? GetProductNumberCSV(ProductNames->text()) : TProductFX::GetProductNumbers(ProductNames->text());
    // The arrival time, the deposit and the main reservation's note are the arrival list's.
    if (arrival)
        c.SetArrivalTime(meArrivalsBefore->text());
    // 8 to 10: types, notes and statuses.
    ReportFormParts::TypesIntoCriteria(*this, c);
    c.IncludeNotes = cbReceptionNote->isChecked() || cbArrangementNotes->isChecked() || cbSalesNotes->isChecked();
    ReportFormParts::StatusIntoCriteria(*this, c);
    // 11 to 13: the display options and the VAT factor.
    c.PagePerDay = sbPagePerDay->isChecked();
    h.IncludeEmptyHalls = cbEmptyHalls->isChecked();
    if (arrival)
        c.includeDeposit = cbShowDepDiff->isChecked();
    h.IncludeTables = cbIncludeTables->isChecked();
    h.IncludeHallNameList = cbIncludeHallNameList->isChecked();
    h.MinPax = spedMinPax->value();
    h.MaxPax = spedMaxPax->value();
    h.IncludeTableSetupNote = cbIncludeTableNote->isChecked();
    h.ShowTotalPriceFromRes = cbShowResTotalPrice->isChecked();
    c.VATFactor = cbCalcWithVATFactor->isChecked() ? VATFactor() : 1;
    r.ShowPrices = cbPrices->isChecked();
    h.OnlyPlenum = cbIncludeOnlyPlenum->isChecked();
    // 14, 15: course main reservations and the booked pax.
    if (!cbCourseMainReservation->isHidden())
        h.ReportCourseMainReservation = ReportOwnerToggle::StateFromValue(ReportOwnerToggle::OwnerStateValue(*cbCourseMainReservation));
    h.ShowBookedPax = CourseTextsWithPax() && cbShowBookedPax->isChecked();
    if (arrival)
        h.NoteFromMain = h.ShowBookedPax;
    // 16, 17: resource types and linked halls.
    if (!cxcbHallRessourceType->isHidden())
        h.HallResourceTypeSet = RoomListReportParts::CheckedResourceTypes(*cxcbHallRessourceType);
    h.IncludeLinked = cbShowLinked->isChecked();
}

QString TConferenceListForm::SortIndex() const
{
    const QString day = sbPagePerDay->isChecked() ? DateField() + QLatin1Char(';') : QString();
    const QString date = DateField() + QLatin1Char(';');
    if (rbtn_Sort_Alfa->isChecked())
        return day + S("NameToPrint;ReferenceNumber;GuestNumber");
    if (rbtn_Sort_Date->isChecked() || rbtn_Sort_DateWeek->isChecked())
        return date + S("SortTime;ReferenceNumber;GuestNumber");
    if (rbtn_Sort_DateHall->isChecked())
        return date + S("ConferenceRoomNumber;SortTime;ReferenceNumber;GuestNumber");
    if (rbtn_Sort_Ref->isChecked())
        return day + S("ReferenceNumber;GuestNumber;NameToPrint");
    if (rbtn_Sort_GrpAlpha->isChecked())
        return day + S("Company;NametoPrint;ReferenceNumber;GuestNumber");
    if (rbtn_Sort_RoomNumber->isChecked())
        return day + S("ConferenceRoomNumber;ReferenceNumber;GuestNumber");
    if (rbtn_Sort_DateCourse->isChecked())
        return date + S("ProductDescription;NameToPrint;ReferenceNumber;GuestNumber");
    // "Staff": the staff member's code, then the day and time.
    return S("SalesPersonUserIdCode;") + date + S("SortTime");
}

QString TConferenceListForm::Field(const char* AName) const
{
    if (!MemQueryTable1->Active())
        return QString();
    const TField* f = MemQueryTable1->FindField(QString::fromLatin1(AName));
    return f && !f->IsNull() ? f->AsString() : QString();
}

QString TConferenceListForm::LineDate(const char* AName) const
{
    const QString day = Field(AName);
    const QDate shown = QDate::fromString(day.left(8), S("yyyyMMdd"));
    return shown.isValid() ? DateToStr(DateTimeFromQDate(shown)) : day;
}

QString TConferenceListForm::StatusLetter(const QString& ABookingStatus)
{
    const QString status = ABookingStatus.trimmed();
    bool ok = false;
    const int ordinal = status.toInt(&ok);
    return status.isEmpty() || !ok ? QString() : RoomListReportParts::StatusLetter(ordinal);
}

QString TConferenceListForm::DayAndMonth(const QString& AText) { return RoomListReportParts::DayAndMonth(AText); }

QString TConferenceListForm::PlenumText(const QString& AValue)
{
    return AValue.trimmed().compare(S("TRUE"), Qt::CaseInsensitive) == 0 ? S("Y") : QString();
}

QString TConferenceListForm::PricePerPerson(const QString& APriceText, double APrice, const QString& APaxTotal, const QString& AFormat)
{
    bool whole = false;
    int pax = APaxTotal.trimmed().toInt(&whole);
    if (!whole)
        pax = 1;
    if (pax <= 0 || APrice == 0)
        return APriceText;
    return FormatFloat(AFormat, APrice / pax);
}

QString TConferenceListForm::AttendeeText(int AReferenceNumber)
{
    TReservationMeetingXTabFX attendees;
    attendees.SelectForReportAttendees(AReferenceNumber);
    attendees.Open();
    QString text;
    for (attendees.First(); !attendees.Eof(); attendees.Next())
        text += attendees.FieldByName(S("FirstName"))->AsString() + QLatin1Char(' ') + attendees.FieldByName(S("LastName"))->AsString()
                + S(", ");
    text.chop(2);
    return text;
}

QString TConferenceListForm::CourseHeaderText(bool AWeek) const
{
    const QString description = Field("ProductDescription");
    const QString pax = Field("Pax");
    if (!CourseTextsWithPax() || pax.isEmpty())
        return AWeek ? Field("WeekNumber") : description;
    const QString course = description + S("  Booked Pax: ") + pax;
    return AWeek ? Field("WeekNumber") + S(". ") + course : course;
}

QString TConferenceListForm::ThousandsText() const
{
    return THotelSetupTX::SettingBool(TSetting::hsShowPricesInThousands) ? tr("Amount in 1.000") : QString();
}

TppReport* TConferenceListForm::PrepareList()
{
    if (!HotelNumberCSV().isEmpty())
        SetHotelNumberCSV(HotelNumberCSV());
    if (!ReportProgress::HotelsChecked(*this, rcblHotel))
        return nullptr;
    ShowProgress(ProgressWord(), tr("Drawing report.... Please wait"));
    BeforeRun();
    SetListCriteria();
    {
        // The gauge moves with the rows, and Cancel stops the run.
        const RoomListReportParts::TListProgress progress(*MemQueryTable1, *this);
        MemQueryTable1->DoIt();
    }
    if (!MemQueryTable1->AnyData()) {
        CloseProgress();
        TDialog::MessageDLGCenter(this, tr("No reservations meet the selected criteria."), TMsgDlgType::mtWarning,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return nullptr;
    }
    const bool landscape = rblandscape1->isChecked();
    BuildLayout(landscape);
    TLayout& layout = landscape ? *FLandscape : *FPortrait;
    PrepareLayout(layout);
    const QString index = SortIndex();
    MemQueryTable1->SetIndexFieldNames(index);
    MemQueryTable1->First();
    FDetailCount = 0;
    GetEmailInfo()->Subject = SubjectText();
    TppReport* report = landscape ? ppReportArrivalConfL.get() : ReportArrivalConf.get();
    report->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    CloseProgress();
    return report;
}
