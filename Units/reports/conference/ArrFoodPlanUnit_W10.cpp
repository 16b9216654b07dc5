#include "Units/reports/conference/ArrFoodPlanUnit_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/ArrangementLineFX.h"
#include "Units/dataclasses/WareLinkGroupFX.h"
#include "Units/foundation/ReservationKL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/StringsCL.h"
#include "Units/gui/DialogCL.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportCriteriaPanels.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reports/DepositumForm.h"
#include "Units/reservations/ReservationAddressFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSet>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const QString KeyWareLinkGroup = QStringLiteral("WareLinkGroup");
const char* const StatusCodeProperty = "StatusCode";
constexpr int ProgressMaximum = 100;
constexpr int CompleteNumberSize = 15, ReservationTypeSize = 7, ArrivalDateSize = 10, LastNameSize = 1000;
// The plan shows the first characters of a type's name, of each criterion's caption.
constexpr int TypeNameLength = 6, CriteriaCaptionLength = 10;
// No room has this number: typed rooms that match none select nothing.
const QString NoRoom = QStringLiteral("-1");
// Name rules of hotel setting hsNameAtHallPlan.
enum { NameGuestFirst = 1, NameCompanyFirst, NameAgencyFirst, NameAgentFirst };

QString S(const char* AText) { return QString::fromLatin1(AText); }

}   // namespace

// --- criteria

void TFoodPlan::CreateControls()
{
    TReportCriteriaPanels* c = Criteria();

    // Filters: the ware link groups, rooms, hotels and types.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    lblWareLink = new QLabel(tr("Ware link group (select max 5)"), filters);
    lblWareLink->setObjectName(S("lblWareLink"));
    f->addWidget(lblWareLink);
    auto* wareButtons = new QHBoxLayout;
    f->addLayout(wareButtons);
    btnWareAll = AddCriteriaButton(filters, wareButtons, "btnWareAll", tr("All"));
    btnWareNone = AddCriteriaButton(filters, wareButtons, "btnWareNone", tr("None"));
    connect(btnWareAll, &QPushButton::clicked, this, [this] { btnWareAllClick(); });
    connect(btnWareNone, &QPushButton::clicked, this, [this] { btnWareNoneClick(); });
    clbWareLink = new TCheckListBox(filters);
    clbWareLink->setObjectName(S("clbWareLink"));
    clbWareLink->OnClickCheck = [this](TCheckListBox&, int AIndex) { clbWareLinkClickCheck(AIndex); };
    f->addWidget(clbWareLink);

    auto* rooms = new QHBoxLayout;
    f->addLayout(rooms);
    lbRoomNumber = new QLabel(tr("Room No."), filters);
    lbRoomNumber->setObjectName(S("lbRoomNumber"));
    edRoomNumber = new QLineEdit(filters);
    edRoomNumber->setObjectName(S("edRoomNumber"));
    // Backspace, "-", the digits and the decimal separator, as the other number lists.
    edRoomNumber->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9\\-%1]*").arg(QRegularExpression::escape(QString(FormatSettings().DecimalSeparator)))),
        edRoomNumber));
    rooms->addWidget(lbRoomNumber);
    rooms->addWidget(edRoomNumber, 1);
    auto* roomButtons = new QHBoxLayout;
    f->addLayout(roomButtons);
    btnRoomsAll = AddCriteriaButton(filters, roomButtons, "btnRoomsAll", tr("A"));
    btnRoomsNone = AddCriteriaButton(filters, roomButtons, "btnRoomsNone", tr("N"));
    connect(btnRoomsAll, &QPushButton::clicked, this, [this] { btnRoomsAllClick(); });
    connect(btnRoomsNone, &QPushButton::clicked, this, [this] { edRoomNumber->clear(); });

    AddHotelCriteria(filters, f).Into(HotelPanel, rcblHotel, bbtnHotelsAll, bbtnHotelsNone);

    const struct {
        QCheckBox*& Toggle;
        const char* Name;
        const char* Caption;
    } types[] = {{cbSingle, "cbSingle", "Single"},         {cbGroups, "cbGroups", "Groups"},      {cbWalkIn, "cbWalkIn", "WalkIn"},
                 {cbConference, "cbConference", "Conference"}, {cbMeetings, "cbMeetings", "Meetings"}, {cbDayRoom, "cbDayRoom", "Dayroom"},
                 {cbOther1, "cbOther1", "Other 1"},        {cbOther2, "cbOther2", "Other 2"}};
    for (const auto& t : types)
        t.Toggle = AddCriteriaCheckBox(filters, f, t.Name, tr(t.Caption));
    auto* typeButtons = new QHBoxLayout;
    f->addLayout(typeButtons);
    bbtnSelectAllTypes = AddCriteriaButton(filters, typeButtons, "bbtnSelectAllTypes", tr("All"));
    bbtnDeselectAllTypes = AddCriteriaButton(filters, typeButtons, "bbtnDeselectAllTypes", tr("None"));
    // The panel is narrow: "Halls" takes a row of its own.
    auto* hallButton = new QHBoxLayout;
    f->addLayout(hallButton);
    bbtnhallTypes = AddCriteriaButton(filters, hallButton, "bbtnhallTypes", tr("Halls"));
    hallButton->addStretch();
    connect(bbtnSelectAllTypes, &QPushButton::clicked, this, [this] { SelectTypes(true); });
    connect(bbtnDeselectAllTypes, &QPushButton::clicked, this, [this] { SelectTypes(false); });
    connect(bbtnhallTypes, &QPushButton::clicked, this, [this] { SelectHallTypes(); });
    f->addStretch();

    // Status.
    QWidget* statusPanel = c->StatusPanel()->widget();
    QVBoxLayout* st = c->Contents(TUsageType::utStatus);
    const TStatusButtons statusButtons = AddStatusTogglesWithButtons(
        statusPanel, st, StatusCodeProperty,
        {&cbTentativ, &cbProvisional, &cbConfirmed, &cbGuaranteed, &cbInHouse, &cbOutOfHouse, &cbXCancelled, &cbNoShow, &cbWaitingList});
    bbtnSelectAllStatus = statusButtons.All;
    bbtnDefaultStatus = statusButtons.Default;
    bbtnDeselectAllStatus = statusButtons.None;
    connect(bbtnSelectAllStatus, &QPushButton::clicked, this, [this] { SelectStatus(TStatusChoice::scAll); });
    connect(bbtnDefaultStatus, &QPushButton::clicked, this, [this] { SelectStatus(TStatusChoice::scDefault); });
    connect(bbtnDeselectAllStatus, &QPushButton::clicked, this, [this] { SelectStatus(TStatusChoice::scNone); });
    st->addStretch();

    // Sort by.
    QWidget* sort = c->SortByPanel()->widget();
    QVBoxLayout* o = c->Contents(TUsageType::utSortBy);
    rbSortByArrName = AddCriteriaRadioButton(sort, o, "rbSortByArrName", tr("Arrangement name"));
    rbSortByArrivalDate = AddCriteriaRadioButton(sort, o, "rbSortByArrivalDate", tr("Arrival date"));
    rbSortByReference = AddCriteriaRadioButton(sort, o, "rbSortByReference", tr("Reference number"));
    rbSortByArrName->setChecked(true);
    o->addStretch();

    // Display: nothing of its own.
    c->DisplayPanel()->hide();
    c->MenuButton(TUsageType::utDisplay)->hide();

    // Period: the week's Monday and Sunday and its number.
    QWidget* period = c->PeriodPanel()->widget();
    QFormLayout* p = AddPeriodLabels(tr("Selected from date"), tr("Selected to date"), lblFromDate, lblToDate);
    lblFromDate->setObjectName(S("lblFromDate"));
    lblToDate->setObjectName(S("lblToDate"));
    lblWeek = new QLabel(period);
    lblWeek->setObjectName(S("lblWeek"));
    p->addRow(new QLabel(tr("Week"), period), lblWeek);
    c->Contents(TUsageType::utPeriod)->addStretch();
}

void TFoodPlan::Creating()
{
    TStandardReportModulForm_W10::Creating();
    TodoReportTexts::CaptionTypeToggles({cbSingle, cbGroups, cbWalkIn, cbConference, cbMeetings, cbDayRoom, cbOther1, cbOther2});
    SetHotelList(rcblHotel);
    TickHandedHotelsIn(rcblHotel);
    const TDateTime today = DateOf(THotelSetupTX::SystemDateGet());
    SetFromDate(today);
    SetToDate(IncDay(today, DaysInWeek - 1));
    FillWareLinkGroups();
    SelectTypes(true);
    SelectStatus(TStatusChoice::scDefault);
}

void TFoodPlan::showEvent(QShowEvent* AEvent)
{
    TStandardReportModulForm_W10::showEvent(AEvent);
    HotelPanel->setVisible(!rcblHotel->isHidden());
}

void TFoodPlan::FillWareLinkGroups()
{
    clbWareLink->Clear();
    TDataSet& groups = *TWareLinkGroupFX::Shared()->Client();
    for (groups.First(); !groups.Eof(); groups.Next())
        clbWareLink->AddItem(groups.FieldByName(S("Name"))->AsString(), groups.FieldByName(S("Id"))->AsInteger());
}

void TFoodPlan::SetFormComponents()
{
    SelectTypes(true);
    SelectStatus(TStatusChoice::scDefault);
    rbSortByArrName->setChecked(true);
    const TDateTime today = DateOf(THotelSetupTX::SystemDateGet());
    SetFromDate(today);
    SetToDate(IncDay(today, DaysInWeek - 1));
    edRoomNumber->clear();
}

void TFoodPlan::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    QStringList ids;
    for (const int id : CheckedWareLinkGroups())
        ids << QString::number(id);
    AFile.WriteString(AKey, KeyWareLinkGroup, ids.join(QLatin1Char(',')));
}

void TFoodPlan::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!AFile.SectionExists(AKey))
        return;
    for (int i = 0; i < clbWareLink->Count(); ++i)
        clbWareLink->SetChecked(i, false);
    for (const QString& item : AFile.ReadString(AKey, KeyWareLinkGroup, QString()).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int index = clbWareLink->IndexOfObject(item.trimmed().toInt(&ok));
        if (ok && index >= 0)
            clbWareLink->SetChecked(index, true);
    }
}

void TFoodPlan::SetFromDate(TDateTime AValue)
{
    const TDateTime monday = IncDay(DateOf(AValue), DayMonday - DayOfTheWeek(AValue));
    const TDateTime sunday = EndOfTheDay(IncDay(monday, DaysInWeek - 1));
    TStandardReportModulForm_W10::SetFromDate(monday);
    TStandardReportModulForm_W10::SetToDate(sunday);
    if (OnUpdateFromDate)
        OnUpdateFromDate(this, monday);
    if (OnUpdateToDate)
        OnUpdateToDate(this, sunday);
    // After the base, which writes its dates into the labels.
    lblWeek->setText(QString::number(WeekOfTheYear(AValue)));
    lblFromDate->setText(DateToStr(monday));
    lblToDate->setText(DateToStr(sunday));
}

void TFoodPlan::SetToDate(TDateTime AValue) { SetFromDate(AValue); }

void TFoodPlan::SetHotelNumberCSV(const QString& AValue)
{
    TStandardReportModulForm_W10::SetHotelNumberCSV(AValue);
    if (!AValue.trimmed().isEmpty())
        rcblHotel->Controller()->SetHotelNumbersSelected(AValue);
}

// --- handlers

void TFoodPlan::clbWareLinkClickCheck(int AIndex)
{
    if (CheckedWareLinkGroups().size() <= MaxWareLinkGroups)
        return;
    clbWareLink->SetChecked(AIndex, false);
    TDialog::MessageDLGCenter(this, tr("You can only select a maximum of 5 ware link groups!"), TMsgDlgType::mtWarning,
                              TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
}

void TFoodPlan::btnWareAllClick()
{
    for (int i = 0; i < clbWareLink->Count(); ++i)
        clbWareLink->SetChecked(i, i < MaxWareLinkGroups);
}

void TFoodPlan::btnWareNoneClick()
{
    for (int i = 0; i < clbWareLink->Count(); ++i)
        clbWareLink->SetChecked(i, false);
}

void TFoodPlan::btnRoomsAllClick()
{
    if (FAllRoomsString.isEmpty()) {
        TRoomFX rooms;
        rooms.Open();
        QStringList numbers;
        TDataSet& d = rooms;
        for (d.First(); !d.Eof(); d.Next())
            numbers << d.FieldByName(S("Number"))->AsString().trimmed();
        FAllRoomsString = numbers.join(QLatin1Char(','));
    }
    edRoomNumber->setText(FAllRoomsString);
}

QList<QCheckBox*> TFoodPlan::TypeToggles() const
{
    // By reservation-type ordinal, Single 0 to Other 2 7.
    return {cbSingle, cbGroups, cbWalkIn, cbConference, cbMeetings, cbDayRoom, cbOther1, cbOther2};
}

void TFoodPlan::SelectTypes(bool AAll)
{
    for (QCheckBox* c : TypeToggles())
        c->setChecked(AAll);
}

void TFoodPlan::SelectHallTypes()
{
    for (QCheckBox* c : TypeToggles())
        c->setChecked(c == cbConference || c == cbMeetings);
}

void TFoodPlan::SelectStatus(TStatusChoice AChoice)
{
    for (QCheckBox* c : {cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ, cbInHouse, cbOutOfHouse, cbXCancelled, cbNoShow})
        c->setChecked(AChoice == TStatusChoice::scAll || (AChoice == TStatusChoice::scDefault && c != cbXCancelled && c != cbNoShow));
}

// --- the criteria as the selects take them

QString TFoodPlan::StatusCSV() const
{
    QStringList codes;
    const QCheckBox* byCode[] = {cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ, cbInHouse, cbOutOfHouse, cbXCancelled, cbNoShow};
    for (int code = 0; code < int(std::size(byCode)); ++code)
        if (byCode[code]->isChecked())
            codes << QString::number(code);
    return codes.join(QLatin1Char(','));
}

QString TFoodPlan::GetRoomNumberCSV() const
{
    const QString numbers = TTStrings::GetNumbers(edRoomNumber->text(), QLatin1Char(','), QLatin1Char('-'));
    if (numbers.isEmpty())
        return QString();
    TRoomFX rooms;
    rooms.SelectByNumber(numbers);
    rooms.Open();
    QStringList keys;
    TDataSet& d = rooms;
    for (d.First(); !d.Eof(); d.Next())
        keys << QString::number(d.FieldByName(S("RoomNumber"))->AsInteger());
    // Typed rooms that match none select no line rather than every line.
    return keys.isEmpty() ? NoRoom : keys.join(QLatin1Char(','));
}

QList<int> TFoodPlan::CheckedWareLinkGroups() const
{
    QList<int> ids;
    for (int i = 0; i < clbWareLink->Count(); ++i)
        if (clbWareLink->Checked(i))
            ids << clbWareLink->Objects(i);
    return ids;
}

QString TFoodPlan::DayGroupField(int ADay, int AGroupId) { return QStringLiteral("Day%1Group%2").arg(ADay).arg(AGroupId); }

// --- the build

void TFoodPlan::SelectFBLines()
{
    QStringList groups;
    for (const int id : CheckedWareLinkGroups())
        groups << QString::number(id);
    if (!ArrangementLineFX)
        ArrangementLineFX = std::make_unique<TArrangementLineFX>();
    ArrangementLineFX->Close();
    ArrangementLineFX->SelectForFBReport(GetFromDate(), GetToDate(), rcblHotel->Controller()->HotelNumbersSelected(), StatusCSV(),
                                         GetRoomNumberCSV(), groups.join(QLatin1Char(',')));
    ArrangementLineFX->Open();
}

void TFoodPlan::PrepareDataSet()
{
    SelectFBLines();
    // The pipeline lets go of the old rows before they go.
    BindPipeline(nullptr);
    cds.reset();
    // Slots without a chosen group print nothing.
    const auto bind = [this](std::size_t ASlot, const QString& AField) {
        for (TppDBComponentBase* c : {static_cast<TppDBComponentBase*>(Fdbt[ASlot]), static_cast<TppDBComponentBase*>(Fcalc[ASlot]),
                                      static_cast<TppDBComponentBase*>(Fdbt2[ASlot])})
            c->SetDataField(AField);
        for (TppComponent* c : {static_cast<TppComponent*>(Fdbt[ASlot]), static_cast<TppComponent*>(Fcalc[ASlot]),
                                static_cast<TppComponent*>(Fdbt2[ASlot])})
            c->SetVisible(!AField.isEmpty());
    };
    for (std::size_t i = 0; i < std::size_t(Slots); ++i)
        bind(i, QString());
    cds = std::make_unique<TClientDataSet>();
    TFieldDefs& f = cds->FieldDefs();
    f.Add(S("SortTab"), TFieldType::ftInteger);
    f.Add(S("Referencenumber"), TFieldType::ftInteger);
    f.Add(S("GuestNumber"), TFieldType::ftInteger);
    f.Add(S("CompleteNumber"), TFieldType::ftString, CompleteNumberSize);
    f.Add(S("ReservationType"), TFieldType::ftString, ReservationTypeSize);
    f.Add(S("ArrivalDate"), TFieldType::ftString, ArrivalDateSize);
    f.Add(S("LastName"), TFieldType::ftString, LastNameSize);
    const QList<int> groups = CheckedWareLinkGroups();
    for (int j = 0; j < groups.size() && j < MaxWareLinkGroups; ++j)
        for (int d = 1; d <= DaysInWeek; ++d) {
            const QString field = DayGroupField(d, groups[j]);
            f.Add(field, TFieldType::ftInteger);
            bind(std::size_t(SlotIndex(j + 1, d) - 1), field);
        }
    cds->CreateDataSet();
    cds->SetLogChanges(false);
    BindPipeline(cds.get());
    BuildPlan();
    FilterListedRows();
}

QString TFoodPlan::ReservationName(int AReferenceNumber) const
{
    TReservationAddressFX addresses;
    addresses.SelectAddressesReferenceGuestNumber(AReferenceNumber, 0, TAddressType::atNone);
    addresses.Open();
    QString guest, company, agency, agent;
    TDataSet& d = addresses;
    for (d.First(); !d.Eof(); d.Next()) {
        const QString name = d.FieldByName(S("LastName"))->AsString().trimmed();
        switch (TAddressType(d.FieldByName(S("AddressType"))->AsInteger())) {
        case TAddressType::atCompany: company = name; break;
        case TAddressType::atAgency: agency = name; break;
        case TAddressType::atAgent: agent = name; break;
        default: guest = name; break;
        }
    }
    const auto firstOf = [](std::initializer_list<const QString*> AOrder) {
        for (const QString* name : AOrder)
            if (!name->isEmpty())
                return *name;
        return QString();
    };
    switch (FNameRule) {
    case NameGuestFirst: return firstOf({&guest, &company, &agency, &agent});
    case NameCompanyFirst: return firstOf({&company, &guest, &agency, &agent});
    case NameAgencyFirst: return firstOf({&agency, &company, &guest});
    case NameAgentFirst: return firstOf({&agent, &guest, &company, &agency});
    default: return QString();
    }
}

void TFoodPlan::BuildPlan()
{
    TVelkadoSplash* splash = Splash();
    const auto step = [splash] {
        if (splash)
            splash->StepIt(1);
    };
    FNameRule = THotelSetupTX::SettingInt(TSetting::hsNameAtHallPlan);
    QSet<int> chosen;
    const QList<QCheckBox*> types = TypeToggles();
    for (int type = 0; type < types.size(); ++type)
        if (types[type]->isChecked())
            chosen.insert(type);

    TClientDataSet& plan = *cds;
    const auto add = [&plan](const QString& AField, int APieces) {
        TField* field = plan.FindField(AField);
        if (field)
            field->SetAsInteger(field->AsInteger() + APieces);
    };
    plan.Append();
    plan.FieldByName(S("SortTab"))->SetAsInteger(stOtherGuests);
    plan.FieldByName(S("LastName"))->SetAsString(tr("Other guests"));
    plan.Post();
    TBookmark otherGuests = plan.GetBookmark();
    step();

    TDataSet& lines = *ArrangementLineFX;
    TField* lineNumber = lines.FieldByName(S("ArrangementLineNumber"));
    const TDateTime from = DateOf(GetFromDate());
    lines.First();
    while (!lines.Eof()) {
        const int line = lineNumber->AsInteger();
        const int reference = lines.FieldByName(S("Referencenumber"))->AsInteger();
        const int guest = lines.FieldByName(S("GuestNumber"))->AsInteger();
        const int type = lines.FieldByName(S("ReservationType"))->AsInteger();
        const int pieces = lines.FieldByName(S("Pieces"))->AsInteger();
        const int day = DaysBetween(from, TString::ToDateTime(lines.FieldByName(S("Date"))->AsString().trimmed())) + 1;
        const QString column = DayGroupField(day, lines.FieldByName(S("WareLinkGroupId"))->AsInteger());
        if (!chosen.contains(type)) {
            plan.GotoBookmark(otherGuests);
            plan.Edit();
            add(column, pieces);
            plan.Post();
        } else if (plan.Locate(S("SortTab;Referencenumber;GuestNumber"), {Variant(int(stGuest)), Variant(reference), Variant(guest)})) {
            plan.Edit();
            add(column, pieces);
            plan.Post();
        } else {
            plan.Append();
            plan.FieldByName(S("SortTab"))->SetAsInteger(stGuest);
            plan.FieldByName(S("Referencenumber"))->SetAsInteger(reference);
            plan.FieldByName(S("GuestNumber"))->SetAsInteger(guest);
            plan.FieldByName(S("CompleteNumber"))->SetAsString(TString::FormatCompleteNumber(reference, guest, false, QLatin1Char('/')));
            plan.FieldByName(S("ReservationType"))->SetAsString(type >= 0 && type < int(ReservationTypeTexts.size())
                                                                     ? ReservationTypeTexts[std::size_t(type)].left(TypeNameLength)
                                                                     : QString());
            plan.FieldByName(S("ArrivalDate"))->SetAsString(lines.FieldByName(S("ArrivalDate"))->AsString().trimmed());
            plan.FieldByName(S("LastName"))->SetAsString(ReservationName(reference));
            add(column, pieces);
            plan.Post();
        }
        step();
        // A line comes once per guest link (and room line); it counts once.
        while (!lines.Eof() && lineNumber->AsInteger() == line)
            lines.Next();
    }

    while (plan.RecordCount() < PageRows) {
        plan.Append();
        plan.FieldByName(S("SortTab"))->SetAsInteger(stFiller);
        plan.FieldByName(S("LastName"))->SetAsString(QString());
        plan.Post();
    }
    step();

    if (rbSortByArrivalDate->isChecked())
        plan.SetIndexFieldNames(S("SortTab;ArrivalDate;LastName"));
    else if (rbSortByReference->isChecked())
        plan.SetIndexFieldNames(S("SortTab;ReferenceNumber;GuestNumber"));
    else
        plan.SetIndexFieldNames(S("SortTab;LastName"));
}

void TFoodPlan::FilterListedRows()
{
    if (!cds)
        return;
    cds->SetFilter(QStringLiteral("(SortTab=1 OR SortTab=2)"));
    cds->SetFiltered(true);
    cds->First();
}

void TFoodPlan::ShowProgress()
{
    TVelkadoSplash* splash = Splash();
    if (!splash)
        return;
    splash->SetShowGauge(true);
    splash->Clear();
    splash->SetCaption(Format(tr("Building %s report..."), {tr("weekplan")}));
    splash->SetCurrentItem(tr("Drawing report.... Please wait"));
    splash->SetCenterOver(this);
    splash->SetMaxPosition(ProgressMaximum);
    splash->show();
    splash->repaint();
}

TppReport* TFoodPlan::PrepareNew()
{
    TStandardReportModulForm_W10::PrepareNew();
    const auto noData = [this]() -> TppReport* {
        if (TVelkadoSplash* splash = Splash())
            splash->close();
        TDialog::MessageDLGCenter(this, tr("No items meet selected criteria"), TMsgDlgType::mtInformation, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return nullptr;
    };
    if (CheckedWareLinkGroups().isEmpty())
        return noData();
    ShowProgress();
    PrepareDataSet();
    if (ArrangementLineFX->IsEmpty())
        return noData();
    GetEmailInfo()->Subject = tr("F & B Plan for week ") + QString::number(WeekOfTheYear(GetFromDate()));
    TReportBuilderComponent::SetExcelColSpacing(ExcelColSpacing);
    ppReportArrFoodPlan()->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    if (TVelkadoSplash* splash = Splash())
        splash->close();
    return ppReportArrFoodPlan();
}

// --- texts

QString TFoodPlan::TitleText() const { return Format(tr("F & B Plan for week %s"), {QString::number(WeekOfTheYear(GetFromDate()))}); }

QString TFoodPlan::TypeCriteriaText() const
{
    QStringList captions;
    for (const QCheckBox* c : {cbSingle, cbGroups, cbDayRoom, cbConference, cbMeetings, cbWalkIn, cbOther1, cbOther2})
        if (c->isChecked() && !c->isHidden())
            captions << c->text().trimmed().left(CriteriaCaptionLength);
    return tr("Type criteria: ") + captions.join(QStringLiteral(", "));
}

QString TFoodPlan::StatusCriteriaText() const
{
    QStringList captions;
    for (const QCheckBox* c : {cbConfirmed, cbTentativ, cbProvisional, cbGuaranteed, cbWaitingList, cbInHouse, cbOutOfHouse, cbXCancelled, cbNoShow})
        if (c->isChecked())
            captions << c->text().trimmed().left(CriteriaCaptionLength);
    return tr("Status criteria: ") + captions.join(QStringLiteral(", "));
}

QString TFoodPlan::DayCaption(int ADay) const
{
    const QDate day = QDateFromDateTime(IncDay(DateOf(GetFromDate()), ADay - 1));
    return QStringLiteral("%1%2%3").arg(day.day(), 2, 10, QLatin1Char('0')).arg(FormatSettings().DateSeparator).arg(day.month(), 2, 10, QLatin1Char('0'));
}
