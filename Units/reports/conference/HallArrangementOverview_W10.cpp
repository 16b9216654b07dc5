#include "Units/reports/conference/HallArrangementOverview_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/conference/HallTypeFX.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/StringsCL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/CheckListBoxCL.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/cxCheckComboBoxCL.h"
#include "Units/lists/ArrangementTable.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/lists/ReportFieldDefs.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/conference/ArrangementWareLists.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <utility>
#include <vector>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

// The window's own keys in its settings section (the ware lists add theirs).
const char* const KeyAVWareGroup = "AVWareGroup";
const char* const KeyHallRessourceType = "HallRessourceType";
const char* const TimeFormat = "HH:mm";
const char* const Midnight = "00:00";
const char* const EndOfDay = "23:59";
// The AV combo's none entry.
constexpr int NoGroup = -1;
// The lists' price factor when the VAT-factor toggle is off; no printed amount uses it.
constexpr double FixedVATFactor = 10000;
// OrderCol of a hall's row and of the row of the lines without hall.
const char* const OrderHall = "0";
const char* const OrderNoHall = "1";
constexpr int OrderColSize = 16;

}   // namespace

void THallArrangementOverviewFrom::BuildControls()
{
    TReportCriteriaPanels* c = Criteria();

    // --- Filters: product, customers, resource types, ware types and the two lists.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    const TProductCustomerEdits edits = AddProductAndCustomerEdits(tr("Product name:"), tr("Customer nr:"));
    ProductNames = edits.ProductNames;
    sbbtnProdSearch = edits.Search;
    CustomerNumbers = edits.CustomerNumbers;
    QWidget* more = edits.Panel;
    QFormLayout* m = edits.Layout;
    lblRessourceType = new QLabel(tr("Resource Type:"), more);
    lblRessourceType->setObjectName(S("lblRessourceType"));
    cxcbHallRessourceType = new TCheckedComboBox(more);
    cxcbHallRessourceType->setObjectName(S("cxcbHallRessourceType"));
    m->addRow(lblRessourceType, cxcbHallRessourceType);
    lblWareType = new QLabel(tr("Ware Type"), more);
    lblWareType->setObjectName(S("lblWareType"));
    cxcbWareType = new TCheckedComboBox(more);
    cxcbWareType->setObjectName(S("cxcbWareType"));
    m->addRow(lblWareType, cxcbWareType);

    int at = f->indexOf(more) + 1;
    const auto listPanel = [&](const char* APanel) {
        auto* panel = new QWidget(filters);
        panel->setObjectName(S(APanel));
        auto* inner = new QVBoxLayout(panel);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(2);
        f->insertWidget(at++, panel);
        return std::pair{panel, inner};
    };
    auto [groupPanel, groupLayout] = listPanel("pnlWareGroup");
    clWareGroup = new TCheckListBox;
    TArrangementWareLists::AddListPanel(groupPanel, groupLayout, clWareGroup, "clWareGroup", tr("Ware groups"), "WareGroups",
                                        btnWareGroupsAll, btnWareGroupsNone, &spdbtnWareGroupsABC, "spdbtnWareGroupsABC",
                                        &spdbtnWareGroupsNo, "spdbtnWareGroupsNo");
    auto [warePanel, wareLayout] = listPanel("pnlWare");
    clWare = new TCheckListBox;
    TArrangementWareLists::AddListPanel(warePanel, wareLayout, clWare, "clWare", tr("Ware"), "Ware", btnWareAll, btnWareNone,
                                        &spdbtnWareABC, "spdbtnWareABC", &spdbtnWareNo, "spdbtnWareNo");
    auto* av = new QWidget(filters);
    auto* avRow = new QHBoxLayout(av);
    avRow->setContentsMargins(0, 0, 0, 0);
    avRow->addWidget(new QLabel(tr("AV ware group"), av));
    cbWareGroupAV = new QComboBox(av);
    cbWareGroupAV->setObjectName(S("cbWareGroupAV"));
    avRow->addWidget(cbWareGroupAV, 1);
    f->insertWidget(at++, av);

    // --- Display: the hall sorts and the note toggles.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    int shown = d->indexOf(CheckBoxOwnerReservation1);
    const auto place = [&](QWidget* AWidget) {
        d->removeWidget(AWidget);
        d->insertWidget(shown++, AWidget);
    };
    rbtnSortHallNumber = AddCriteriaRadioButton(display, d, "rbtnSortHallNumber", tr("Hall number"));
    rbtnSortHallName = AddCriteriaRadioButton(display, d, "rbtnSortHallName", tr("Hall name"));
    rbtnSortHallType = AddCriteriaRadioButton(display, d, "rbtnSortHallType", tr("Hall type"));
    cbIncludeTableNote = AddCriteriaCheckBox(display, d, "cbIncludeTableNote", tr("Tablesetup notes"));
    cbShowArrangementLineNote = AddCriteriaCheckBox(display, d, "cbShowArrangementLineNote", tr("Arrangementline notes"));
    cbShowOnlyWithArrangement = AddCriteriaCheckBox(display, d, "cbShowOnlyWithArrangement", tr("Only with arrangement"));
    for (QWidget* w : std::initializer_list<QWidget*>{rbtnSortHallNumber, rbtnSortHallName, rbtnSortHallType, cbIncludeTableNote,
                                                      cbShowArrangementLineNote, cbShowOnlyWithArrangement})
        place(w);
    auto* sorts = new QButtonGroup(this);
    for (QRadioButton* r : {rbtnSortHallNumber, rbtnSortHallName, rbtnSortHallType})
        sorts->addButton(r);
    rbtnSortHallNumber->setChecked(true);
    cbReceptionNote->setText(tr("Reservation notes"));
    cbArrangementNotes->setText(tr("Arrangement notes"));
    cbSalesNotes->setText(tr("Sales notes"));

    // --- Period: the time span of the lines.
    pnlTime = new QWidget(filters);
    pnlTime->setObjectName(S("pnlTime"));
    auto* times = new QFormLayout(pnlTime);
    times->setContentsMargins(0, 0, 0, 0);
    teFromTime = new QTimeEdit(QTime(0, 0), pnlTime);
    teFromTime->setObjectName(S("teFromTime"));
    teFromTime->setDisplayFormat(S(TimeFormat));
    teToTime = new QTimeEdit(QTime(0, 0), pnlTime);
    teToTime->setObjectName(S("teToTime"));
    teToTime->setDisplayFormat(S(TimeFormat));
    times->addRow(tr("From time"), teFromTime);
    times->addRow(tr("To time"), teToTime);
    f->insertWidget(at++, pnlTime);

    // What the overview does not read of the base's criteria.
    for (QWidget* w : std::initializer_list<QWidget*>{editHallType, cbCalcWithVATFactor, SpinEditExtraLines, lblExtraLines,
                                                      rbtn_Sort_Alfa, rbtn_Sort_GrpAlpha, rbtn_Sort_Date, rbtn_Sort_Ref,
                                                      rbtn_Sort_RoomNumber, cbShowOnlyWithArrangement, lblRessourceType,
                                                      cxcbHallRessourceType, lblWareType, cxcbWareType, pnlTime})
        w->hide();
    // Every change of a status, by the user or by code, overrides the period's statuses
    // until the period moves to another case.
    for (QCheckBox* t : {cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ, cbInHouse, cbOutOfHouse, cbXCancelled,
                         cbNoShow})
        connect(t, &QCheckBox::toggled, this, [this] { FOverrideAttr = true; });
}

void THallArrangementOverviewFrom::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    FArrQuery = std::make_unique<TArrangementQuery>();
    FLineFields = std::make_unique<TFieldLookup>(*FArrQuery);
    // The ware groups, and the same with a none entry first for the AV column.
    FWareLists->LoadAllWareGroups();
    cbWareGroupAV->clear();
    cbWareGroupAV->addItem(QString(), NoGroup);
    for (int i = 0; i < clWareGroup->Count(); ++i)
        cbWareGroupAV->addItem(clWareGroup->Items(i), clWareGroup->Objects(i));
    cbWareGroupAV->setCurrentIndex(0);
    if (FUseTime) {
        FWareLists->FillWareTypes(true);
        FWareLists->LoadWareGroups(TArrangementWareLists::OrderNo, -1);
    } else {
        FWareLists->LoadAllWares();
        TCheckListBoxCL::SetAllChecked(clWareGroup, true);
        TCheckListBoxCL::SetAllChecked(clWare, true);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{lblWareType, cxcbWareType, pnlTime})
        w->setVisible(FUseTime);
    if (THallTypeFX::GetNumberOfResourceType() > 1 &&
        RoomListReportParts::FillResourceTypeCombo(*cxcbHallRessourceType, THallTypeResourceType::htrtHall)) {
        lblRessourceType->show();
        cxcbHallRessourceType->show();
    }
    FHallcds = std::make_unique<TClientDataSet>();
    ReportFieldDefs::SetupHallListFieldDefs(FHallcds->FieldDefs(), false, nullptr);
    FHallcds->FieldDefs().Add(S("OrderCol"), TFieldType::ftString, OrderColSize);
    FHallcds->CreateDataSet();
    FRowFields = std::make_unique<TFieldLookup>(*FHallcds);
    mqtReservations = std::make_unique<TMemQueryTable>();
    pnlHallCriteria->show();
}

void THallArrangementOverviewFrom::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    rbtnSortHallNumber->setChecked(true);
    if (FUseTime) {
        FWareLists->FillWareTypes(false);
        FWareLists->LoadWareGroups(TArrangementWareLists::OrderNo, -1);
        teFromTime->setTime(QTime(0, 0));
        teToTime->setTime(QTime(0, 0));
        lblWareType->show();
        cxcbWareType->show();
    } else {
        btnWareGroupsAll->click();
        btnWareAll->click();
    }
    spdbtnWareGroupsNo->setChecked(true);
    spdbtnWareGroupsABC->setChecked(false);
    spdbtnWareNo->setChecked(true);
    spdbtnWareABC->setChecked(false);
    cbWareGroupAV->setCurrentIndex(0);
    for (QCheckBox* c : {cbReceptionNote, cbArrangementNotes, cbSalesNotes, cbShowArrangementLineNote, cbIncludeTableNote,
                         cbShowOnlyWithArrangement})
        c->setChecked(false);
    ProductNames->clear();
    CustomerNumbers->clear();
    if (!cxcbHallRessourceType->isHidden())
        RoomListReportParts::CheckIndexesCSV(*cxcbHallRessourceType, QString::number(int(THallTypeResourceType::htrtHall)));
}

void THallArrangementOverviewFrom::SetProductNames(const QString& AValue) { ProductNames->setText(AValue); }

void THallArrangementOverviewFrom::SetHotelNumberCSV(const QString& AValue)
{
    TADIListsStandardMDIForm_W10::SetHotelNumberCSV(AValue);
    if (!AValue.isEmpty())
        HotelsChanged();
}

void THallArrangementOverviewFrom::HotelsChanged() { FWareLists->ReloadForHotels(); }

void THallArrangementOverviewFrom::bbtnDefaultStatusClick()
{
    for (QCheckBox* c : {cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ, cbInHouse})
        c->setChecked(true);
    for (QCheckBox* c : {cbOutOfHouse, cbXCancelled, cbNoShow})
        c->setChecked(false);
}

void THallArrangementOverviewFrom::SetFromDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetFromDate(AValue);
    ApplyPeriodStatuses();
}

void THallArrangementOverviewFrom::SetToDate(TDateTime AValue) { TADIListsStandardMDIForm_W10::SetToDate(AValue); }

void THallArrangementOverviewFrom::ApplyPeriodStatuses()
{
    const int today = int(DateOf(THotelSetupTX::SystemDateGet()).Value());
    const int from = int(DateOf(FromDate()).Value());
    const int mode = from > today ? ModeFuture : from == today ? ModeToday : ModePast;
    // A status the user set holds while the period stays in the same case.
    if (FOverrideAttr && mode == FLastMode)
        return;
    if (mode == ModeFuture) {
        for (QCheckBox* c : {cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ})
            c->setChecked(true);
        for (QCheckBox* c : {cbInHouse, cbOutOfHouse, cbXCancelled, cbNoShow})
            c->setChecked(false);
    } else if (mode == ModeToday) {
        bbtnDefaultStatusClick();
    } else {
        for (QCheckBox* c : {cbInHouse, cbOutOfHouse, cbXCancelled, cbNoShow})
            c->setChecked(true);
        const bool due = int(DateOf(ToDate()).Value()) >= today;
        for (QCheckBox* c : {cbWaitingList, cbTentativ, cbProvisional, cbGuaranteed, cbConfirmed})
            c->setChecked(due);
    }
    FLastMode = mode;
    FOverrideAttr = false;
}

// --- settings

void THallArrangementOverviewFrom::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1SaveProperties(AFile, AKey);
    if (FUseTime)
        FWareLists->WriteTypesAndTimes(AFile, AKey, *teFromTime, *teToTime);
    FWareLists->WriteSettings(AFile, AKey, false);
    if (cbWareGroupAV->currentIndex() >= 0)
        AFile.WriteInteger(AKey, S(KeyAVWareGroup), cbWareGroupAV->currentData().toInt());
    if (!cxcbHallRessourceType->isHidden())
        AFile.WriteString(AKey, S(KeyHallRessourceType), RoomListReportParts::CheckedIndexesCSV(*cxcbHallRessourceType));
}

void THallArrangementOverviewFrom::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1ReadProperties(AFile, AKey);
    if (!AFile.SectionExists(AKey))
        return;
    if (FUseTime)
        FWareLists->ReadTypesAndTimes(AFile, AKey, *teFromTime, *teToTime, false);
    // The order buttons before the groups: their reload would tick every group again.
    FWareLists->ReadSettings(AFile, AKey, false);
    // A stored group that is gone leaves the combo without a selection.
    cbWareGroupAV->setCurrentIndex(cbWareGroupAV->findData(AFile.ReadInteger(AKey, S(KeyAVWareGroup), NoGroup)));
    if (!cxcbHallRessourceType->isHidden()) {
        cxcbHallRessourceType->SetUnCheckedAll();
        RoomListReportParts::CheckIndexesCSV(*cxcbHallRessourceType, AFile.ReadString(AKey, S(KeyHallRessourceType), {}));
    }
}

// --- the run

TppReport* THallArrangementOverviewFrom::PrepareNew()
{
    TppReport* result = TADIListsStandardMDIForm_W10::PrepareNew();
    ShowProgress(tr("Hall/Arr. overview"), tr("Drawing report.... Please wait"));
    const RoomListReportParts::TListProgress progress(*mqtReservations, *this);
    ppDBPipeline1->SetDataSet(nullptr);
    ppDBPipeline2->SetDataSet(nullptr);
    SetListCriteria();
    mqtReservations->DoIt();
    FillHallRows();
    SetQueryCriteria();
    // A caller may have left the lines filtered on a row of its own.
    FArrQuery->SetFiltered(false);
    FArrQuery->DoIt(false);
    IndexLines();
    FArrQuery->First();
    ppDBPipeline1->SetDataSet(FHallcds.get());
    ppDBPipeline2->SetDataSet(FArrQuery.get());
    if (FHallcds->IsEmpty()) {
        CloseProgress();
        TDialog::MessageDLGCenter(this, tr("No items meet selected criteria"), TMsgDlgType::mtInformation, TMsgDlgButtons{TMsgDlgBtn::mbOK},
                                  0);
        return result;
    }
    const char* sort = rbtnSortHallName->isChecked()   ? "ConferenceRoomName"
                       : rbtnSortHallType->isChecked() ? "ConferenceRoomType"
                                                       : "ConferenceRoomNumber";
    FHallcds->SetIndexFieldNames(S("DateStamp;ReferenceNumber;GuestNumber;OrderCol;") + S(sort));
    FHallcds->First();
    FAVWareGroupNumber = cbWareGroupAV->currentIndex() >= 0 ? cbWareGroupAV->currentData().toInt() : NoGroup;
    ConfigureLayout();
    CloseProgress();
    GetEmailInfo()->Subject = tr("Hall/Arr. overview for %1 to %2").arg(DateToStr(FromDate()), DateToStr(ToDate()));
    TppReport* report = ppReportHallArrangementOverview();
    report->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    return report;
}

void THallArrangementOverviewFrom::SetListCriteria()
{
    TMemQueryTable& list = *mqtReservations;
    TListCriteria& c = list.Criteria;
    THallListCriteria& h = list.HallCriteria;
    list.Close();
    c.QueryType = TQueryType::qtInHouse;
    c.BookingType = TBookingType::btHalls;
    ReportFormParts::HallListFilters(*this, *CustomerNumbers, *ProductNames, c, h);
    list.RoomCriteria.IncludeGroupSeperator = false;
    list.RoomCriteria.GroupList = false;
    // One row per booking and day, the day in DateStamp.
    c.PagePerDay = true;
    h.IncludeEmptyHalls = false;
    h.IncludeTables = false;
    h.ShowTotalPriceFromRes = false;
    h.IncludeHallNameList = false;
    list.RoomCriteria.ShowPrices = false;
    h.OnlyPlenum = false;
    h.ShowBookedPax = false;
    h.IncludeTableSetupNote = cbIncludeTableNote->isChecked();
    h.HallResourceTypeSet = cxcbHallRessourceType->isHidden() ? THallTypeResourceTypeSet()
                                                              : RoomListReportParts::CheckedResourceTypes(*cxcbHallRessourceType);
    c.VATFactor = cbCalcWithVATFactor->isChecked() ? VATFactor() : FixedVATFactor;
}

void THallArrangementOverviewFrom::FillHallRows()
{
    TMemQueryTable& list = *mqtReservations;
    TClientDataSet& rows = *FHallcds;
    rows.SetIndexFieldNames(QString());
    rows.EmptyDataSet();
    if (!list.AnyData() || !list.Active())
        return;
    // The fields are found once for the run, not once per row: the list has a row per hall
    // booking and day.
    const auto field = [&rows](const char* AName) { return rows.FieldByName(S(AName)); };
    std::vector<std::pair<TField*, TField*>> same;
    for (int i = 0; i < rows.FieldCount(); ++i)
        if (TField* from = list.FindField(rows.Fields(i)->FieldName()))
            same.emplace_back(from, rows.Fields(i));
    std::vector<std::pair<TField*, TField*>> copiedToNoHall;
    for (const char* copied : {"Fullname", "NameToPrint", "ReceptionNote", "ArrangementNote", "SalesNote"})
        if (TField* from = list.FindField(S(copied)))
            copiedToNoHall.emplace_back(from, field(copied));
    TField* const orderCol = field("OrderCol");
    TField* const rowReference = field("ReferenceNumber");
    TField* const rowLine = field("LineNumber");
    TField* const rowConfLine = field("ReservationConfLineNumber");
    TField* const rowHallName = field("ConferenceRoomName");
    TField* const rowDay = field("DateStamp");
    TField* const listReference = list.FieldByName(S("ReferenceNumber"));
    TField* const listDay = list.FieldByName(S("DateStamp"));
    const QString noHallName = tr("Arrangement without hall");
    QString lastReference, lastDay;
    bool first = true;
    for (list.First(); !list.Eof(); list.Next()) {
        rows.Append();
        // The stored value as it is where both fields keep the same kind, not through a Variant;
        // a new row's fields are empty already, so an empty value is not written again.
        for (const auto& [from, to] : same)
            if (!from->IsNull())
                to->Assign(*from);
        orderCol->SetAsString(S(OrderHall));
        rows.Post();
        const QString reference = listReference->AsString();
        const QString day = listDay->AsString();
        if (first || reference != lastReference || day != lastDay) {
            // The reservation's lines of the day that belong to no hall.
            rows.Append();
            rowReference->SetAsString(reference);
            rowLine->SetAsInteger(NoHallLine);
            rowConfLine->SetAsInteger(NoHallLine);
            rowHallName->SetAsString(noHallName);
            rowDay->SetAsString(day);
            for (const auto& [from, to] : copiedToNoHall)
                to->Assign(*from);
            orderCol->SetAsString(S(OrderNoHall));
            rows.Post();
        }
        first = false;
        lastReference = reference;
        lastDay = day;
    }
}

void THallArrangementOverviewFrom::SetQueryCriteria()
{
    TArrangementQuery& q = *FArrQuery;
    q.SplashScreen = Splash();
    q.VATFactor = Currency(cbCalcWithVATFactor->isChecked() ? VATFactor() : FixedVATFactor);
    q.ReportType = TSubReportType::artWareGrp_Time;
    q.SetFromDate(FromDate());
    q.SetToDate(ToDate());
    if (FUseTime) {
        q.WareTypes = FWareTypes;
        q.SetToTime(teToTime->text() == S(Midnight) ? S(EndOfDay) : teToTime->text());
        q.SetFromTime(teFromTime->text());
    }
    q.SetHotelNumbers(CheckedHotelNumbers());
    using R = TReservationType;
    const std::pair<QCheckBox*, R> types[] = {{cbSingle, R::rtSingle},         {cbGroups, R::rtGroup},   {cbWalkIn, R::rtWalkIn},
                                              {cbConference, R::rtConference}, {cbMeetings, R::rtMeeting}, {cbDayRoom, R::rtDayRoom},
                                              {cbOther1, R::rtOther1},         {cbOther2, R::rtOther2}};
    q.ReservationTypes = TReservationTypeSet();
    for (const auto& [toggle, type] : types)
        if (toggle->isChecked())
            q.ReservationTypes.Include(type);
    q.DepartmentList.clear();
    q.SetWareGroupStr(TCheckListBoxCL::GetCheckedObjects(clWareGroup, true));
    q.SetWareStr(TCheckListBoxCL::GetCheckedObjects(clWare, false));
    // The query turns the shown numbers into the halls' keys, as whole numbers only.
    q.SetHallNumbers(TTStrings::GetNumbers(editHallNumber->text().trimmed(), QLatin1Char(','), QLatin1Char('-')));
    q.IncludeReservationStatusCSV = GetStatusCSV();
    q.IncludeLinesWithOutDepartment = true;
    // Lines print only under the hall rows, and every hall row is a reservation's hall line.
    q.OnlyHallReservations = true;
    // The layout reads of the lines only their times, pieces, text, ware group and note, and
    // finds them by reservation, hall line and day.
    q.HallOverviewColumnsOnly = true;
    q.ArrDayStarts = THotelSetupTX::Setting(TSetting::hsArr24HoursStarts);
    q.LimitBetweenDays = true;
    q.ShowExtendedNameInfo = true;
    q.HallAsShownName = false;
    q.IncludeNotes = cbReceptionNote->isChecked() || cbArrangementNotes->isChecked() || cbSalesNotes->isChecked() ||
                     cbShowArrangementLineNote->isChecked() || cbIncludeTableNote->isChecked();
    q.SortByLastName = false;
    q.ShowAdultsFromConf = false;
    q.IncludeNameListRes = false;
    q.SortByMainCourseRef = false;
}

THallArrangementOverviewFrom::TLineKey THallArrangementOverviewFrom::RowLineKey() const
{
    const TFieldLookup& rows = *FRowFields;
    return {rows.Get("ReservationConfLineNumber")->AsInteger(), rows.Get("ReferenceNumber")->AsInteger(),
            rows.Get("DateStamp")->AsString().trimmed().left(8)};
}

void THallArrangementOverviewFrom::IndexLines()
{
    FLinesByRow.clear();
    TArrangementQuery& q = *FArrQuery;
    if (!q.Active())
        return;
    TField* const line = q.FieldByName(S("ReservationConfLineNumber"));
    TField* const reference = q.FieldByName(S("ReferenceNumber"));
    TField* const day = q.FieldByName(S("Date"));
    for (q.First(); !q.Eof(); q.Next())
        // A line without one of the three matches no row's filter.
        if (!line->IsNull() && !reference->IsNull() && !day->IsNull())
            FLinesByRow[{line->AsInteger(), reference->AsInteger(), day->AsString()}].push_back(q.GetBookmark());
}

QString THallArrangementOverviewFrom::LineFilter() const
{
    const TClientDataSet& rows = *FHallcds;
    return S("ReservationConfLineNumber = ") + QString::number(rows.FieldByName(S("ReservationConfLineNumber"))->AsInteger()) +
           S(" AND ReferenceNumber = ") + QString::number(rows.FieldByName(S("ReferenceNumber"))->AsInteger()) + S(" AND Date = '") +
           rows.FieldByName(S("DateStamp"))->AsString().trimmed().left(8) + S("'");
}

QString THallArrangementOverviewFrom::AVCriteriaText() const
{
    return tr("AV Ware group: %1").arg(cbWareGroupAV->currentIndex() >= 0 ? cbWareGroupAV->currentText() : QString());
}
