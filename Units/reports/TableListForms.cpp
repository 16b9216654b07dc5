#include "Units/reports/TableListForms.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/conference/SeatingFX.h"
#include "Units/data/BasicClient.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/DialogCL.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/products/ProductFX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

int WholeDay(TDateTime ADate) { return int(std::floor(ADate.Value())); }

const QString DefaultArrivalsAfter = QStringLiteral("00:00");

}   // namespace

const QString TTableListForm::SeatingKey = QStringLiteral("Seating");
const QString TTableListForm::ArrivalsAfterKey = QStringLiteral("ArrivalsAfter");

TTableListForm::~TTableListForm() = default;

TTableListForm::TTableListForm(QWidget* AOwner, const QString& AReportName, bool AInhouse)
    : TADIListsStandardMDIForm_W10(AOwner, AReportName), FInhouse(AInhouse)
{
    setWindowTitle(AInhouse ? tr("Inhouse - Table Spec.") : tr("Arrivals - Table Spec."));
    TReportCriteriaPanels* c = Criteria();

    // Filters: the table criteria re-captioned, customers, products and seatings.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    if (auto* form = qobject_cast<QFormLayout*>(pnlHallCriteria->layout())) {
        FHallNumberLabel = qobject_cast<QLabel*>(form->labelForField(editHallNumber));
        FHallTypeLabel = qobject_cast<QLabel*>(form->labelForField(editHallType));
    }
    if (FHallNumberLabel)
        FHallNumberLabel->setText(AInhouse ? tr("Table no:") : tr("Table number:"));
    if (FHallTypeLabel)
        FHallTypeLabel->setText(tr("Table type:"));
    int at = f->indexOf(pnlHallCriteria) + 1;
    auto* more = new QWidget(filters);
    auto* m = new QFormLayout(more);
    m->setContentsMargins(0, 0, 0, 0);
    CustomerNumbers = new QLineEdit(more);
    CustomerNumbers->setObjectName(S("CustomerNumbers"));
    AcceptNumberList(CustomerNumbers);
    m->addRow(tr("Customer no."), CustomerNumbers);
    ProductNames = new QLineEdit(more);
    ProductNames->setObjectName(S("ProductNames"));
    sbbtnProdSearch = new QPushButton(tr("Search"), more);
    sbbtnProdSearch->setObjectName(S("sbbtnProdSearch"));
    connect(sbbtnProdSearch, &QPushButton::clicked, this, [this] { SearchForProduct(); });
    auto* product = new QHBoxLayout;
    product->addWidget(ProductNames);
    product->addWidget(sbbtnProdSearch);
    m->addRow(tr("Product name"), product);
    f->insertWidget(at++, more);
    pnlSeating = new QWidget(filters);
    pnlSeating->setObjectName(S("pnlSeating"));
    auto* seating = new QVBoxLayout(pnlSeating);
    seating->setContentsMargins(0, 0, 0, 0);
    auto* seatingHead = new QHBoxLayout;
    seating->addLayout(seatingHead);
    seatingHead->addWidget(new QLabel(tr("Seating:"), pnlSeating));
    btnSeatingAll = AddCriteriaButton(pnlSeating, seatingHead, "btnSeatingAll", tr("All"));
    btnSeatingNone = AddCriteriaButton(pnlSeating, seatingHead, "btnSeatingNone", tr("None"));
    cxccbSeating = new TCheckedComboBox(pnlSeating);
    cxccbSeating->setObjectName(S("cxccbSeating"));
    seating->addWidget(cxccbSeating);
    connect(btnSeatingAll, &QPushButton::clicked, this, [this] { cxccbSeating->SetCheckedAll(); });
    connect(btnSeatingNone, &QPushButton::clicked, this, [this] { cxccbSeating->SetUnCheckedAll(); });
    f->insertWidget(at++, pnlSeating);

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
    cbPrices = toggle(AInhouse ? "cbShowProductAndPrice" : "cbPrices", tr("Prices"));
    d->removeWidget(cbCalcWithVATFactor);
    d->insertWidget(shown++, cbCalcWithVATFactor);
    cbShowDepDiff = toggle("cbShowDepDiff", tr("Deposit diff."));
    cbShowDepDiff->setVisible(!AInhouse);
    cbShowRoomNumber = toggle("cbShowRoomNumber", tr("Room number"));
    d->removeWidget(cbShowRoomName);
    d->insertWidget(shown++, cbShowRoomName);
    cbShowRoomName->setText(tr("Room name"));
    // The arrival table keeps the base's toggle hidden, and so off.
    cbShowRoomName->setVisible(AInhouse);
    cbEmptyHalls = toggle("cbEmptyHalls", tr("Include empty halls"));
    cbIncludeUnAllocatedReservation = toggle("cbIncludeUnAllocatedReservation", tr("Include unallocated"));
    cbIncludeUnAllocatedReservation->setVisible(!AInhouse);
    cbShowLinkedTables = toggle("cbShowLinkedTables", tr("Linked tables"));
    cbShowArrLinesText = toggle("cbShowArrLinesText", tr("Arr. line"));
    auto* source = new QHBoxLayout;
    d->insertLayout(shown++, source);
    gbShowrPoductTable = AddCriteriaRadioButton(display, source, "gbShowrPoductTable", tr("Table"));
    gbShowrPoductRoom = AddCriteriaRadioButton(display, source, "gbShowrPoductRoom", tr("Room"));
    gbShowrPoductHall = AddCriteriaRadioButton(display, source, "gbShowrPoductHall", tr("Hall"));
    auto* interval = new QHBoxLayout;
    d->insertLayout(shown++, interval);
    interval->addWidget(new QLabel(tr("Group interval in minues"), display));
    spedGroupIntervalMinutes = new QSpinBox(display);
    spedGroupIntervalMinutes->setObjectName(S("spedGroupIntervalMinutes"));
    spedGroupIntervalMinutes->setRange(0, MaxGroupInterval);
    interval->addWidget(spedGroupIntervalMinutes);
    rbExcelFormatOld->hide();
    rbExcelFormatNew->hide();
    connect(cbPrices, &QCheckBox::clicked, this, [this] { cbPricesClick(); });
    connect(cbShowRoomName, &QCheckBox::clicked, this, [this] { cbShowRoomNameClick(); });
    connect(cbShowLinkedTables, &QCheckBox::clicked, this, [this] { cbShowRoomNameClick(); });

    // Period: the earliest arrival time beside the latest.
    meArrivalsAfter = new QLineEdit(DefaultArrivalsAfter, c->PeriodPanel()->widget());
    meArrivalsAfter->setObjectName(S("meArrivalsAfter"));
    meArrivalsAfter->setInputMask(S("90:00"));
    QVBoxLayout* period = c->Contents(TUsageType::utPeriod);
    for (int i = 0; i < period->count(); ++i) {
        auto* form = qobject_cast<QFormLayout*>(period->itemAt(i)->layout());
        int row = -1;
        QFormLayout::ItemRole role;
        if (form)
            form->getWidgetPosition(meArrivalsBefore, &row, &role);
        if (row >= 0) {
            form->insertRow(row + 1, tr("Arrivals after :"), meArrivalsAfter);
            break;
        }
    }

    // Sort by.
    QWidget* sort = c->SortByPanel()->widget();
    QVBoxLayout* o = c->Contents(TUsageType::utSortBy);
    rbtn_Group_HRes->hide();
    rbtn_Sort_GuestRoom = nullptr;
    if (!AInhouse) {
        rbtn_Sort_Alfa->setText(tr("Company"));
        rbtn_Sort_GrpAlpha->setText(tr("Date - Company"));
        rbtn_Sort_GuestRoom = AddCriteriaRadioButton(sort, o, "rbtn_Sort_GuestRoom", tr("Room number"));
        o->removeWidget(rbtn_Sort_GuestRoom);
        o->insertWidget(o->indexOf(rbtn_Sort_RoomNumber) + 1, rbtn_Sort_GuestRoom);
    }
    for (QRadioButton* r : {rbtn_Sort_Alfa, rbtn_Sort_GrpAlpha, rbtn_Sort_Date, rbtn_Sort_Ref, rbtn_Sort_RoomNumber, rbtn_Sort_GuestRoom})
        if (r)
            connect(r, &QRadioButton::toggled, this, [this](bool AOn) {
                if (AOn)
                    SortClick();
            });

    FList = std::make_unique<TMemQueryTable>();
    FList->Criteria.QueryType = AInhouse ? TQueryType::qtInHouse : TQueryType::qtArrivalDate;
    FList->Criteria.BookingType = TBookingType::btHalls;
    FList->Criteria.PagePerDay = false;
    FList->RoomCriteria.IncludeGroupSeperator = false;
    FList->RoomCriteria.GroupList = false;
    FList->HallCriteria.IncludeHallNameList = false;
    FPipeline = std::make_unique<TppDBPipeline>(FList.get(), S("ppDBPipeline1"));
}

void TTableListForm::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    // The base captions the VAT toggle with the factor; the arrival table says what it does.
    if (!FInhouse)
        cbCalcWithVATFactor->setText(tr("Correct figures with VAT Factor"));
    SetFromDate(THotelSetupTX::SystemDateGet());
    SetToDate(THotelSetupTX::SystemDateGet());
    FillSeatings();
    SetFormComponents();
}

void TTableListForm::FillSeatings()
{
    cxccbSeating->Clear();
    if (TSeatingFX* seatings = TSeatingFX::Shared()) {
        TBasicClient* rows = seatings->Client();
        if (!rows->Active())
            rows->Open();
        for (rows->First(); !rows->Eof(); rows->Next())
            cxccbSeating->AddItem(seatings->Properties->SeatingName(), seatings->Properties->SeatingNumber());
    }
    pnlSeating->setVisible(cxccbSeating->Count() > 1);
}

void TTableListForm::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    const int hotel = RoomListReportParts::LoginHotel();
    cbPrices->setChecked(FInhouse || THotelSetupTX::SettingBool(TSetting::hsShowPricesInArrivalsReports, hotel));
    cbCalcWithVATFactor->setChecked(false);
    cbShowDepDiff->setChecked(false);
    cbShowRoomNumber->setChecked(false);
    cbShowRoomName->setChecked(false);
    cbEmptyHalls->setChecked(false);
    cbIncludeUnAllocatedReservation->setChecked(true);
    cbShowLinkedTables->setChecked(false);
    cbShowArrLinesText->setChecked(false);
    for (QRadioButton* r : {gbShowrPoductTable, gbShowrPoductRoom, gbShowrPoductHall}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    CustomerNumbers->clear();
    ProductNames->clear();
    cxccbSeating->SetUnCheckedAll();
    spedGroupIntervalMinutes->setValue(0);
    meArrivalsAfter->setText(DefaultArrivalsAfter);
    (FInhouse ? rbtn_Sort_Date : rbtn_Sort_Alfa)->setChecked(true);
    cbPricesClick();
    cbShowRoomNameClick();
    SortClick();
    ApplyStatusPreset();
}

void TTableListForm::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1SaveProperties(AFile, AKey);
    AFile.WriteString(AKey, SeatingKey, CheckedSeatingCSV());
    AFile.WriteString(AKey, ArrivalsAfterKey, meArrivalsAfter->text());
}

void TTableListForm::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1ReadProperties(AFile, AKey);
    QSet<int> seatings;
    for (const QString& item : AFile.ReadString(AKey, SeatingKey, QString()).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int number = item.trimmed().toInt(&ok);
        if (ok)
            seatings << number;
    }
    for (int i = 0; i < cxccbSeating->Count(); ++i)
        cxccbSeating->SetChecked(i, seatings.contains(cxccbSeating->Objects(i)));
    meArrivalsAfter->setText(AFile.ReadString(AKey, ArrivalsAfterKey, DefaultArrivalsAfter));
}

int TTableListForm::ReportAutomationReportType() const
{
    return FInhouse ? int(TReportAutomationReportType::rartInhouseTableSpec) : int(TReportAutomationReportType::rartArrivalsTableSpec);
}

void TTableListForm::SetFromDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetFromDate(AValue);
    ApplyStatusPreset();
}

void TTableListForm::SetToDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetToDate(AValue);
}

void TTableListForm::SetProductNames(const QString& AValue)
{
    ProductNames->setText(AValue);
}

void TTableListForm::ApplyStatusPreset()
{
    const int today = WholeDay(THotelSetupTX::SystemDateGet());
    const int from = WholeDay(FromDate());
    const QList<QCheckBox*> booked{cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ};
    if (from > today) {
        for (QCheckBox* c : booked)
            c->setChecked(true);
        cbInHouse->setChecked(FInhouse);
        for (QCheckBox* c : {cbOutOfHouse, cbXCancelled, cbNoShow})
            c->setChecked(false);
    } else if (from == today) {
        bbtnDefaultStatusClick();
    } else if (FInhouse) {
        for (QCheckBox* c : booked)
            c->setChecked(false);
        for (QCheckBox* c : {cbInHouse, cbOutOfHouse})
            c->setChecked(true);
        for (QCheckBox* c : {cbXCancelled, cbNoShow})
            c->setChecked(false);
    } else {
        for (QCheckBox* c : {cbInHouse, cbOutOfHouse, cbXCancelled, cbNoShow})
            c->setChecked(true);
        const bool due = WholeDay(ToDate()) >= today;
        for (QCheckBox* c : booked)
            c->setChecked(due);
    }
}

void TTableListForm::cbPricesClick()
{
    const bool prices = cbPrices->isChecked();
    cbCalcWithVATFactor->setEnabled(prices);
    cbShowDepDiff->setEnabled(prices);
    if (!prices) {
        cbCalcWithVATFactor->setChecked(false);
        if (!FInhouse)
            cbShowDepDiff->setChecked(false);
    }
}

void TTableListForm::cbShowRoomNameClick()
{
    if (!FInhouse)
        return;
    if (cbShowRoomName->isChecked()) {
        cbPrices->setChecked(false);
        cbPrices->setEnabled(false);
        cbPricesClick();
    } else {
        cbPrices->setEnabled(true);
    }
}

void TTableListForm::SortClick()
{
    const bool dateSort = rbtn_Sort_Date->isChecked() || rbtn_Sort_GrpAlpha->isChecked();
    spedGroupIntervalMinutes->setEnabled(dateSort);
}

QString TTableListForm::CheckedSeatingCSV() const
{
    QStringList numbers;
    for (int i = 0; i < cxccbSeating->Count(); ++i)
        if (cxccbSeating->IsChecked(i))
            numbers << QString::number(cxccbSeating->Objects(i));
    return numbers.join(QLatin1Char(','));
}

QString TTableListForm::SeatingText() const
{
    if (pnlSeating->isHidden())
        return QString();
    QStringList names;
    for (int i = 0; i < cxccbSeating->Count(); ++i)
        if (cxccbSeating->IsChecked(i))
            names << cxccbSeating->Items().at(i);
    return tr("Seating: %1").arg(names.join(QStringLiteral(", ")));
}

void TTableListForm::CopyCriteria()
{
    TMemQueryTable& list = *FList;
    list.Close();
    TListCriteria& c = list.Criteria;
    THallListCriteria& h = list.HallCriteria;
    TRoomListCriteria& r = list.RoomCriteria;
    c.QueryType = FInhouse ? TQueryType::qtInHouse : TQueryType::qtArrivalDate;
    c.BookingType = TBookingType::btHalls;
    c.HotelNumbers = CheckedHotelNumbers();
    h.IncludeHallNameList = false;
    c.FromDate = FromDate();
    c.ToDate = ToDate();
    const TDateTime starts = THotelSetupTX::SettingTime(TSetting::hsArr24HoursStarts);
    c.DateStart = TDateTime(starts.Value() - std::floor(starts.Value()));
    h.FilterHallTypes = editHallType->text().trimmed();
    h.SetFilterHallNumbers(editHallNumber->text().trimmed());
    c.CustomerNumbers = CustomerNumbers->text();
    c.Products = ProductNames->text().trimmed().isEmpty() ? QString() : TProductFX::GetProductNumbers(ProductNames->text());
    c.VATFactor = cbCalcWithVATFactor->isChecked() ? VATFactor() : 1;
    c.SetArrivalTime(meArrivalsBefore->text());
    c.SetArrivalTimeAfter(meArrivalsAfter->text());
    ReportFormParts::TypesIntoCriteria(*this, c);
    c.IncludeNotes = cbReceptionNote->isChecked() || cbArrangementNotes->isChecked() || cbSalesNotes->isChecked();
    h.IncludeArrangementText = cbShowArrLinesText->isChecked();
    ReportFormParts::StatusIntoCriteria(*this, c);
    c.PagePerDay = sbPagePerDay->isChecked();
    h.IncludeEmptyHalls = cbEmptyHalls->isChecked();
    c.includeDeposit = !FInhouse && cbShowDepDiff->isChecked();
    h.OnlyTables = true;
    c.ShowRoomName = cbShowRoomName->isChecked();
    h.ShowRoomNumber = cbShowRoomNumber->isChecked();
    h.SeatingCSV = CheckedSeatingCSV();
    r.ShowPrices = cbPrices->isChecked();
    if (!FInhouse)
        h.IncludeUnAllocated = cbIncludeUnAllocatedReservation->isChecked();
    h.IncludeLinked = cbShowLinkedTables->isChecked();
    h.GroupInterval = spedGroupIntervalMinutes->value();
    if (gbShowrPoductTable->isChecked())
        h.ShowProductFrom = TShowProductFrom::sprodffTables;
    else if (gbShowrPoductRoom->isChecked())
        h.ShowProductFrom = TShowProductFrom::sprodfRooms;
    else if (gbShowrPoductHall->isChecked())
        h.ShowProductFrom = TShowProductFrom::sprodfHalls;
    list.DoIt();
}

QString TTableListForm::SortIndex() const
{
    const bool day = sbPagePerDay->isChecked();
    const QString date = FInhouse ? S("DateStamp;") : S("ShownArrivalDate;");
    const auto byDay = [&](const char* AIndex) { return (day ? date : QString()) + S(AIndex); };
    if (FInhouse) {
        if (rbtn_Sort_GrpAlpha->isChecked())
            return byDay("Company;NameToPrint;ReferenceNumber");
        if (rbtn_Sort_Date->isChecked())
            return byDay("ArrivalDate;ArrivalTime;ReferenceNumber");
        if (rbtn_Sort_Ref->isChecked())
            return byDay("ReferenceNumber;NameToPrint");
        if (rbtn_Sort_RoomNumber->isChecked())
            return byDay("ConferenceRoomNumber;ReferenceNumber");
        return byDay("NameToPrint;ReferenceNumber");
    }
    if (rbtn_Sort_GrpAlpha->isChecked())
        return S("ShownArrivalDate;ArrivalTime;NametoPrint;Company;ReferenceNumber");
    if (rbtn_Sort_Date->isChecked())
        return S("ShownArrivalDate;SortTime;ReferenceNumber");
    if (rbtn_Sort_Ref->isChecked())
        return byDay("ReferenceNumber;NameToPrint");
    if (rbtn_Sort_RoomNumber->isChecked())
        return byDay("ConferenceRoomNumber;ReferenceNumber");
    if (rbtn_Sort_GuestRoom && rbtn_Sort_GuestRoom->isChecked())
        return byDay("RoomNumber;ReferenceNumber");
    return byDay("NameToPrint;ReferenceNumber");
}

QString TTableListForm::TitleText() const
{
    const QString day = Field(FInhouse ? "DateStamp" : "ShownArrivalDate");
    const QDate shown = QDate::fromString(day.left(8), S("yyyyMMdd"));
    const QString shownText = shown.isValid() ? DateToStr(DateTimeFromQDate(shown)) : day;
    if (FInhouse) {
        if (sbPagePerDay->isChecked())
            return tr("Tables Inhouse on %1").arg(shownText);
        return tr("Tables Inhouse on %1 to %2").arg(DateToStr(FromDate()), DateToStr(ToDate()));
    }
    if (sbPagePerDay->isChecked())
        return tr("Arrivals on %1").arg(shownText);
    if (WholeDay(FromDate()) == WholeDay(ToDate()))
        return tr("Tables arrival on: %1").arg(DateToStr(FromDate()));
    return tr("%1 on period: %2 to %3").arg(tr("Tables arrival"), DateToStr(FromDate()), DateToStr(ToDate()));
}

QString TTableListForm::SubjectText() const
{
    if (FInhouse)
        return sbPagePerDay->isChecked() ? tr("Tables Inhouse report")
                                         : tr("Tables Inhouse on %1 to %2").arg(DateToStr(FromDate()), DateToStr(ToDate()));
    if (sbPagePerDay->isChecked())
        return tr("Arrivals report");
    if (WholeDay(FromDate()) == WholeDay(ToDate()))
        return tr("Tables arrival on : ") + DateToStr(FromDate());
    return tr("Tables arrival on : %1 to %2").arg(DateToStr(FromDate()), DateToStr(ToDate()));
}

QString TTableListForm::Field(const char* AName) const
{
    if (!FList->Active())
        return QString();
    const TField* f = FList->FindField(QString::fromLatin1(AName));
    return f && !f->IsNull() ? f->AsString() : QString();
}

TppReport* TTableListForm::PrepareNew()
{
    TppReport* result = TADIListsStandardMDIForm_W10::PrepareNew();
    ShowProgress(FInhouse ? tr("inhouse") : tr("arrival"), tr("Drawing report.... Please wait"));
    CopyCriteria();
    if (!FList->AnyData()) {
        ShowNoReservations();
        return result;
    }
    FList->SetIndexFieldNames(SortIndex());
    FList->First();
    BuildLayout();
    ApplyRunChoices();
    FReport->SetDeviceType(ppScreenDevice);
    GetEmailInfo()->Subject = SubjectText();
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    CloseProgress();
    return FReport.get();
}

TArrivalTableForm::TArrivalTableForm(QWidget* AOwner, const QString& AReportName) : TTableListForm(AOwner, AReportName, false) {}

void TArrivalTableForm::keyPressEvent(QKeyEvent* AEvent)
{
    if (AEvent->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TTableListForm::keyPressEvent(AEvent);
}

TInhouseTableForm::TInhouseTableForm(QWidget* AOwner, const QString& AReportName) : TTableListForm(AOwner, AReportName, true) {}

void TInhouseTableForm::bbtnDefaultStatusClick()
{
    for (QCheckBox* c : {cbTentativ, cbProvisional, cbConfirmed, cbGuaranteed, cbInHouse, cbOutOfHouse, cbXCancelled, cbNoShow,
                         cbWaitingList})
        c->setChecked(c == cbInHouse);
}
