#include "Units/reports/NameListForm.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/HallTypeFX.h"
#include "Units/conference/HallTypeTexts.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/ProjectCodesFX.h"
#include "Units/output/TemplateFX.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reports/CourseSearchPlanMX.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reservations/NoteHeadlineFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelHeader.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QShowEvent>
#include <QSpacerItem>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

// The code each type and status toggle stands for in the lists.
const char* const CodeProperty = "velkadoCode";

QCheckBox* Toggle(QWidget* AOwner, QLayout* ALayout, const char* AName, const QString& ACaption, int ACode = -1)
{
    QCheckBox* c = AddCriteriaCheckBox(AOwner, ALayout, AName, ACaption);
    c->setProperty(CodeProperty, ACode);
    return c;
}

int Code(const QCheckBox* AToggle) { return AToggle->property(CodeProperty).toInt(); }

// Digits and commas only (the field keeps backspace).
void DigitsAndCommas(QLineEdit* AEdit)
{
    AEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), AEdit));
}

}   // namespace

const QString TNamelistReport::ReferenceKey = QStringLiteral("ReferenceNumber_Mask");
const QString TNamelistReport::RoomsFromKey = QStringLiteral("RoomsFrom");
const QString TNamelistReport::RoomsToKey = QStringLiteral("RoomsTo");
const QString TNamelistReport::PPDayKey = QStringLiteral("PPDay");
const QString TNamelistReport::ResourceTypeKey = QStringLiteral("HallRessourceType");
const QString TNamelistReport::OwnerStateKey = QStringLiteral("cbOwnerReservationState");
const QString TNamelistReport::ProjectCodeKey = QStringLiteral("ProjectCode");
const QString TNamelistReport::NameTagTemplate = QStringLiteral("NameTag");

TNamelistReport::TNamelistReport(QWidget* AOwner, TSubReportType AReportType, const QString& AReportName)
    // The type is known before the form's creation step runs.
    : TStandardReportModulForm_W10(AOwner, AReportName), FReportType(AReportType)
{
    setWindowTitle(tr("Namelist"));
    BuildFilters();
    BuildStatus();
    BuildDisplay();
    BuildSortBy();
    BuildPeriod();
    // The Status panel stands under the Period panel: as wide as the statuses need.
    Criteria()->Contents(TUsageType::utPeriod)
        ->addSpacerItem(new QSpacerItem(Criteria()->StatusPanel()->widget()->sizeHint().width(), 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    pplReservations = std::make_unique<TppDBPipeline>(nullptr, S("pplReservations"));
    BuildLayouts();
}


TNamelistReport::~TNamelistReport()
{
    for (const auto& [name, report] : FLayouts)
        SetOwner(report.get(), nullptr);
}

void TNamelistReport::BuildFilters()
{
    TReportCriteriaPanels* c = Criteria();
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    AddHotelCriteria(filters, f).Into(HotelPanel, clHotelList, btnHotelsAll, btnHotelsNone);
    clHotelList->setObjectName(S("clHotelList"));
    TickHandedHotelsIn(clHotelList);

    using R = TReservationType;
    auto* types = new QGridLayout;
    f->addLayout(types);
    cbSingle = Toggle(filters, types, "cbSingle", QString(), int(R::rtSingle));
    cbGroups = Toggle(filters, types, "cbGroups", QString(), int(R::rtGroup));
    cbWalkIn = Toggle(filters, types, "cbWalkIn", QString(), int(R::rtWalkIn));
    cbConference = Toggle(filters, types, "cbConference", QString(), int(R::rtConference));
    cbMeetings = Toggle(filters, types, "cbMeetings", QString(), int(R::rtMeeting));
    cbDayRoom = Toggle(filters, types, "cbDayRoom", QString(), int(R::rtDayRoom));
    cbOther1 = Toggle(filters, types, "cbOther1", QString(), int(R::rtOther1));
    cbOther2 = Toggle(filters, types, "cbOther2", QString(), int(R::rtOther2));
    int at = 0;
    for (QCheckBox* t : {cbSingle, cbGroups, cbWalkIn, cbConference, cbMeetings, cbDayRoom, cbOther1, cbOther2}) {
        types->addWidget(t, at / 2, at % 2);
        ++at;
    }
    auto* typeButtons = new QHBoxLayout;
    f->addLayout(typeButtons);
    btnTypesAll = AddCriteriaButton(filters, typeButtons, "btnTypesAll", tr("All"));
    btnTypesNone = AddCriteriaButton(filters, typeButtons, "btnTypesNone", tr("None"));
    connect(btnTypesAll, &QPushButton::clicked, this, [this] { btnTypesAllClick(true); });
    connect(btnTypesNone, &QPushButton::clicked, this, [this] { btnTypesAllClick(false); });

    auto* form = new QFormLayout;
    f->addLayout(form);
    auto* rooms = new QHBoxLayout;
    meRoomsFrom = new QLineEdit(filters);
    meRoomsFrom->setObjectName(S("meRoomsFrom"));
    meRoomsFrom->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), meRoomsFrom));
    meRoomsTo = new QLineEdit(filters);
    meRoomsTo->setObjectName(S("meRoomsTo"));
    meRoomsTo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), meRoomsTo));
    rooms->addWidget(meRoomsFrom);
    FRoomsDash = new QLabel(QStringLiteral("-"), filters);
    rooms->addWidget(FRoomsDash);
    rooms->addWidget(meRoomsTo);
    lblRooms = new QLabel(tr("Size (rooms)"), filters);
    lblRooms->setObjectName(S("lblRooms"));
    form->addRow(lblRooms, rooms);

    ReferenceNumber_Mask = new QLineEdit(filters);
    ReferenceNumber_Mask->setObjectName(S("ReferenceNumber_Mask"));
    ReferenceNumber_Mask->setPlaceholderText(QStringLiteral("(no1,no2,no3)"));
    ReferenceNumber_Mask->setToolTip(QStringLiteral("(no1,no2,no3)"));
    DigitsAndCommas(ReferenceNumber_Mask);
    // A reservation looked up by number is found whatever its status.
    connect(ReferenceNumber_Mask, &QLineEdit::textEdited, this, [this](const QString& AText) {
        if (!AText.isEmpty())
            btnStatusAllClick(true);
    });
    connect(ReferenceNumber_Mask, &QLineEdit::returnPressed, this, [this] { Preview(); });
    form->addRow(tr("Reference no."), ReferenceNumber_Mask);

    auto* product = new QHBoxLayout;
    edProductName = new QLineEdit(filters);
    edProductName->setObjectName(S("edProductName"));
    product->addWidget(edProductName);
    btnSearchProduct = AddCriteriaButton(filters, product, "btnSearchProduct", tr("Search"));
    connect(btnSearchProduct, &QPushButton::clicked, this, [this] { SearchForProduct(); });
    form->addRow(tr("Product"), product);

    edCustomerNumber = new QLineEdit(filters);
    edCustomerNumber->setObjectName(S("edCustomerNumber"));
    DigitsAndCommas(edCustomerNumber);
    lblCustomerNumber = new QLabel(tr("Customer nr:"), filters);
    lblCustomerNumber->setObjectName(S("lblCustomerNumber"));
    form->addRow(lblCustomerNumber, edCustomerNumber);

    lblHallRessourceType = new QLabel(tr("Resource Type:"), filters);
    lblHallRessourceType->setObjectName(S("lblHallRessourceType"));
    f->addWidget(lblHallRessourceType);
    cxcbHallRessourceType = new TCheckedComboBox(filters);
    cxcbHallRessourceType->setObjectName(S("cxcbHallRessourceType"));
    f->addWidget(cxcbHallRessourceType);

    clbProjectCode = RoomListReportParts::AddCodeCombo(filters, f, "clbProjectCode", tr("Project code"));
    f->addStretch();
}

void TNamelistReport::BuildStatus()
{
    QWidget* status = Criteria()->StatusPanel()->widget();
    QVBoxLayout* s = Criteria()->Contents(TUsageType::utStatus);
    AddStatusToggles(status, s, CodeProperty,
                     {&cbTentativ, &cbProvisional, &cbConfirmed, &cbGuaranteed, &cbInHouse, &cbOutOfHouse, &cbXCancelled, &cbNoShow,
                      &cbWaitingList});
    auto* buttons = new QHBoxLayout;
    s->addLayout(buttons);
    btnStatusAll = AddCriteriaButton(status, buttons, "btnStatusAll", tr("All"));
    btnStatusDefault = AddCriteriaButton(status, buttons, "btnStatusDefault", tr("Default"));
    btnStatusNone = AddCriteriaButton(status, buttons, "btnStatusNone", tr("None"));
    connect(btnStatusAll, &QPushButton::clicked, this, [this] { btnStatusAllClick(true); });
    connect(btnStatusDefault, &QPushButton::clicked, this, [this] { btnStatusDefaultClick(); });
    connect(btnStatusNone, &QPushButton::clicked, this, [this] { btnStatusAllClick(false); });
    s->addStretch();
}

void TNamelistReport::BuildDisplay()
{
    QWidget* display = Criteria()->DisplayPanel()->widget();
    QVBoxLayout* d = Criteria()->Contents(TUsageType::utDisplay);
    CheckBoxOwnerReservation1 = AddCriteriaCheckBox(display, d, "CheckBoxOwnerReservation1", QString());
    ReportOwnerToggle::Setup(*CheckBoxOwnerReservation1);
    cbIncludeHallNameList = AddCriteriaCheckBox(display, d, "cbIncludeHallNameList", tr("Include Hall name list"));
    cbShowRoomName = AddCriteriaCheckBox(display, d, "cbShowRoomName", tr("Room name instead of number"));
    cbOneGuestReservations = AddCriteriaCheckBox(display, d, "cbOneGuestReservations", tr("Include res. without name list"));
    cbCalcWithVATFactor = AddCriteriaCheckBox(display, d, "cbCalcWithVATFactor", GetVatFactorcbString(VATFactor()));
    cbReceptionNote = AddCriteriaCheckBox(display, d, "cbReceptionNote", tr("Reservation notes"));
    cbArrangementNotes = AddCriteriaCheckBox(display, d, "cbArrangementNotes", tr("Arrangement notes"));
    cbSalesNotes = AddCriteriaCheckBox(display, d, "cbSalesNotes", tr("Sales notes"));
    cbPerDay = AddCriteriaCheckBox(display, d, "cbPerDay", tr("Per day"));
    cbNewFullName = AddCriteriaCheckBox(display, d, "cbNewFullName", tr("First name, Last name"));

    pnlHallReports = new QWidget(display);
    pnlHallReports->setObjectName(S("pnlHallReports"));
    auto* hall = new QGridLayout(pnlHallReports);
    hall->setContentsMargins(HallPanelLeft, 0, 0, 0);
    const struct {
        QRadioButton** Toggle;
        const char* Name;
        QString Caption;
    } reports[] = {
        {&rbPhysicalHealtyList, "rbPhysicalHealtyList", tr("Instructor list")},
        {&rbHallNameList, "rbHallNameList", tr("Name list report")},
        {&rbPhysicalHealtyListNew, "rbPhysicalHealtyListNew", tr("Phy. healty list 2")},
        {&rbSignIn, "rbSignIn", tr("Sign-in")},
        {&rbPhysicalHealtyListWithSocialSecurity, "rbPhysicalHealtyListWithSocialSecurity", tr("Phy. healty list (Social Security)")},
        {&rbSignInDelegate, "rbSignInDelegate", tr("Sign-in (main site)")},
        {&rbSignInNorway, "rbSignInNorway", tr("Sign-in Norway")},
        {&rbCourseProgramme, "rbCourseProgramme", tr("Course Programme")},
        {&rbOPITO, "rbOPITO", tr("OPITO")},
        {&rbCourseSiteList2, "rbCourseSiteList2", tr("Course list 2 (main site)")},
        {&rbHallNameList2, "rbHallNameList2", tr("Name list report 2")},
        {&rbHallNameList3, "rbHallNameList3", tr("Name list report 3")},
        {&rbSignInBrazil, "rbSignInBrazil", tr("Presence List")},
        {&rbCertificate, "rbCertificate", tr("Certificates")},
        {&rbSanctions, "rbSanctions", tr("Sanctions")},
        {&rbSanctionsExcludeText, "rbSanctionsExcludeText", tr("Sanctions (excl. regulation)")},
        {&rbGWOCources, "rbGWOCources", tr("GWO Courses")},
        {&rbGWODelegates, "rbGWODelegates", tr("GWO Delegates")},
        {&rbSanctionsExcludeTextInclComp, "rbSanctionsExcludeTextInclComp", tr("Certificates (second site)")},
        {&rbSignInVehicle, "rbSignInVehicle", tr("Sign-in (second site)")},
        {&rbWINDA, "rbWINDA", tr("WINDA")},
    };
    int row = 0;
    for (const auto& r : reports) {
        *r.Toggle = new QRadioButton(r.Caption, pnlHallReports);
        (*r.Toggle)->setObjectName(QString::fromLatin1(r.Name));
        hall->addWidget(*r.Toggle, row / 2, row % 2);
        QRadioButton* toggle = *r.Toggle;
        connect(toggle, &QRadioButton::clicked, this, [this, toggle] { rbPhysicalHealtyListClick(toggle); });
        ++row;
    }
    rbHallNameList->setChecked(true);
    d->addWidget(pnlHallReports);
    cbIncludeEmptyIATA = AddCriteriaCheckBox(display, d, "cbIncludeEmptyIATA", tr("Include with empty"));
    cbIncludeEmptyIATA->setTristate(true);

    // The extra lines stand under the hall reports, which only the hall type shows.
    auto* lines = new QHBoxLayout;
    FExtraLinesRow = lines;
    d->addLayout(lines);
    lblExtraLines = new QLabel(tr("Extra lines:"), display);
    lblExtraLines->setObjectName(S("lblExtraLines"));
    lines->addWidget(lblExtraLines);
    SpinEditExtraLines = new QSpinBox(display);
    SpinEditExtraLines->setObjectName(S("SpinEditExtraLines"));
    lines->addWidget(SpinEditExtraLines);
    lines->addStretch();
    // Never shown: the hall layouts' page break, which the hall report choice sets.
    sbPPDay = new QToolButton(display);
    sbPPDay->setObjectName(S("sbPPDay"));
    sbPPDay->setCheckable(true);
    sbPPDay->hide();
    d->addStretch();
}

void TNamelistReport::BuildSortBy()
{
    QWidget* sort = Criteria()->SortByPanel()->widget();
    QVBoxLayout* o = Criteria()->Contents(TUsageType::utSortBy);
    rbtn_Sort_Alfa = AddCriteriaRadioButton(sort, o, "rbtn_Sort_Alfa", tr("Name - Guest"));
    rbSortByNameCompany = AddCriteriaRadioButton(sort, o, "rbSortByNameCompany", tr("Name - Company"));
    rbtn_Sort_Product = AddCriteriaRadioButton(sort, o, "rbtn_Sort_Product", tr("Product"));
    rbtn_Sort_Date = AddCriteriaRadioButton(sort, o, "rbtn_Sort_Date", tr("Date"));
    rbtn_Sort_Ref = AddCriteriaRadioButton(sort, o, "rbtn_Sort_Ref", tr("Reference No."));
    rbtn_Sort_RoomNumber = AddCriteriaRadioButton(sort, o, "rbtn_Sort_RoomNumber", tr("Room Number"));
    rbSortExpireDate = AddCriteriaRadioButton(sort, o, "rbSortExpireDate", tr("Expire date"));
    rbGroupByHotel = AddCriteriaRadioButton(sort, o, "rbGroupByHotel", tr("Hotel"));
    rbSortBySector = AddCriteriaRadioButton(sort, o, "rbSortBySector", tr("Sector"));
    rbSortByRoomType = AddCriteriaRadioButton(sort, o, "rbSortByRoomType", tr("Room type"));
    for (QRadioButton* r : SortToggles())
        connect(r, &QRadioButton::toggled, this, [this] { rbtn_Sort_AlfaClick(); });
    rbtn_Sort_Alfa->setChecked(true);
    // The size toggles are a group of their own.
    pnlPaperSize = new QWidget(sort);
    pnlPaperSize->setObjectName(S("pnlPaperSize"));
    auto* paper = new QHBoxLayout(pnlPaperSize);
    paper->setContentsMargins(0, 0, 0, 0);
    rbPaperSizeA4 = new QRadioButton(tr("A4"), pnlPaperSize);
    rbPaperSizeA4->setObjectName(S("rbPaperSizeA4"));
    rbPaperSizeA5 = new QRadioButton(tr("A5"), pnlPaperSize);
    rbPaperSizeA5->setObjectName(S("rbPaperSizeA5"));
    paper->addWidget(rbPaperSizeA4);
    paper->addWidget(rbPaperSizeA5);
    rbPaperSizeA4->setChecked(true);
    o->addWidget(pnlPaperSize);
    o->addStretch();
}

void TNamelistReport::BuildPeriod()
{
    QWidget* period = Criteria()->PeriodPanel()->widget();
    QFormLayout* p = AddPeriodLabels(tr("Selected from date"), tr("Selected to date"), lblFromDate, lblToDate);
    auto* buttons = new QHBoxLayout;
    p->addRow(buttons);
    bbtnToday = AddCriteriaButton(period, buttons, "bbtnToday", tr("Today"));
    bbtnTomorrow = AddCriteriaButton(period, buttons, "bbtnTomorrow", tr("Tomorrow"));
    connect(bbtnToday, &QPushButton::clicked, this, [this] { bbtnTodayClick(); });
    connect(bbtnTomorrow, &QPushButton::clicked, this, [this] { bbtnTomorrowClick(); });
    Criteria()->Contents(TUsageType::utPeriod)->addStretch();
}

QList<QRadioButton*> TNamelistReport::HallReportToggles() const
{
    return {rbPhysicalHealtyList, rbHallNameList, rbPhysicalHealtyListNew, rbSignIn, rbPhysicalHealtyListWithSocialSecurity,
            rbSignInDelegate, rbSignInNorway, rbCourseProgramme, rbOPITO, rbCourseSiteList2, rbHallNameList2, rbHallNameList3,
            rbSignInBrazil, rbCertificate, rbSanctions, rbSanctionsExcludeText, rbGWOCources, rbGWODelegates,
            rbSanctionsExcludeTextInclComp, rbSignInVehicle, rbWINDA};
}

QList<QRadioButton*> TNamelistReport::SortToggles() const
{
    return {rbtn_Sort_Alfa, rbSortByNameCompany, rbtn_Sort_Product, rbtn_Sort_Date, rbtn_Sort_Ref, rbtn_Sort_RoomNumber,
            rbSortExpireDate, rbGroupByHotel, rbSortBySector, rbSortByRoomType};
}

QList<QCheckBox*> TNamelistReport::StatusToggles() const
{
    return {cbTentativ, cbProvisional, cbConfirmed, cbGuaranteed, cbInHouse, cbOutOfHouse, cbXCancelled, cbNoShow, cbWaitingList};
}

QList<QCheckBox*> TNamelistReport::TypeToggles() const
{
    return {cbSingle, cbGroups, cbWalkIn, cbConference, cbMeetings, cbDayRoom, cbOther1, cbOther2};
}

bool TNamelistReport::InternalCourseProduction()
{
    return THotelSetupTX::SettingBool(TSetting::hsInternalCourseProduction, RoomListReportParts::LoginHotel());
}

void TNamelistReport::Creating()
{
    TStandardReportModulForm_W10::Creating();
    FList.reset();
    FTemplateFX.reset();
    FCourseSearchPlanMX.reset();
    const int hotel = RoomListReportParts::LoginHotel();
    meRoomsFrom->setText(QString::number(THotelSetupTX::SettingInt(TSetting::hsDefineGroupsInt, hotel)));
    const std::pair<QCheckBox*, TSetting> captions[] = {
        {cbSingle, TSetting::hsHeaderRatesOnSingleRes},       {cbGroups, TSetting::hsHeaderRatesOnGroupRes},
        {cbWalkIn, TSetting::hsHeaderRatesOnWalkInRes},       {cbConference, TSetting::hsHeaderRatesOnConferenceRes},
        {cbMeetings, TSetting::hsHeaderRatesOnDayMeetingRes}, {cbDayRoom, TSetting::hsHeaderRatesOnDayRoomRes},
        {cbOther1, TSetting::hsChoseNameOfOtherProduct1},     {cbOther2, TSetting::hsChoseNameOfOtherProduct2}};
    for (const auto& [toggle, setting] : captions)
        toggle->setText(THotelSetupTX::Setting(setting));
    cbOther1->setVisible(!cbOther1->text().isEmpty());
    cbOther2->setVisible(!cbOther2->text().isEmpty());
    SetFromDate(THotelSetupTX::SystemDateGet());
    SetToDate(THotelSetupTX::SystemDateGet());
    btnTypesAllClick(true);
    btnStatusDefaultClick();

    RoomListReportParts::FillResourceTypeCombo(*cxcbHallRessourceType, THallTypeResourceType::htrtMainReservation);
    ReportOwnerToggle::SetOwnerState(*CheckBoxOwnerReservation1, TReportOwnerReservation::rorIncluded);
    cbIncludeHallNameList->setVisible(THotelSetupTX::SettingBool(TSetting::hsNameListMeetingEnabled));
    if (GetLoginSMX().SignedIn()) {
        RoomListReportParts::FillCodeCombo(clbProjectCode, *TProjectCodesFX::SharedProjectCode(), [](auto& p) { return p.Name(); },
                                           [](auto& p) { return p.PK_ProjectCode(); });
        TNoteHeadlineFX* headlines = TNoteHeadlineFX::Shared();
        const std::pair<QCheckBox*, int> notes[] = {{cbReceptionNote, 1}, {cbArrangementNotes, 2}, {cbSalesNotes, 3}};
        for (const auto& [toggle, page] : notes)
            toggle->setText(tr("%1 notes").arg(headlines->GetHeaderText(page)));
    }
    RoomListReportParts::SetCodeComboVisible(clbProjectCode, false);
}

void TNamelistReport::AfterConstruction()
{
    TStandardReportModulForm_W10::AfterConstruction();
    SetHotelList(clHotelList);
    HotelPanel->setVisible(!clHotelList->isHidden());
}

void TNamelistReport::SetReportType(TSubReportType AValue)
{
    FUserSelectedNameList = false;
    FTemplateFX = std::make_unique<TTemplateFX>();
    FTemplateFX->WhereSQL().Add(QStringLiteral("AND Name = 'NameTag'"));
    FTemplateFX->Client()->Open();
    const bool nameTagTemplate = !FTemplateFX->Client()->IsEmpty();
    FReportType = AValue;
    const bool courses = InternalCourseProduction();
    const bool hall = AValue == TSubReportType::nlHall;
    const bool tags = AValue == TSubReportType::ER;

    pnlPaperSize->setVisible(tags);
    if (courses) {
        // The size toggles choose the hall or the room list of name tags only; the other
        // types keep their own list whatever the hidden toggles say.
        FUserSelectedNameList = tags;
        rbPaperSizeA4->setText(tr("Hall"));
        rbPaperSizeA5->setText(tr("Room"));
        pnlPaperSize->setEnabled(true);
    } else {
        rbPaperSizeA4->setText(tr("A4"));
        rbPaperSizeA5->setText(tr("A5"));
        pnlPaperSize->setEnabled(!nameTagTemplate);
    }
    if (tags) {
        cbNewFullName->setVisible(!nameTagTemplate);
        cbNewFullName->setChecked(!nameTagTemplate);
    } else if (AValue == TSubReportType::Etiket) {
        cbInHouse->setChecked(false);
        cbOutOfHouse->setChecked(false);
    }
    const bool extraLines = AValue == TSubReportType::Standard || AValue == TSubReportType::WithPrice || hall;
    lblExtraLines->setVisible(extraLines);
    SpinEditExtraLines->setVisible(extraLines);
    // Under the hall reports the row keeps its distance from the panel, the spin box a
    // little above the label's text.
    FExtraLinesRow->setContentsMargins(0, hall ? ExtraLinesBelowHallPanel : 0, 0, 0);
    lblExtraLines->setContentsMargins(0, hall ? ExtraLinesSpinAboveLabel : 0, 0, 0);
    FExtraLinesRow->setAlignment(lblExtraLines, hall ? Qt::AlignTop : Qt::Alignment());
    FExtraLinesRow->setAlignment(SpinEditExtraLines, hall ? Qt::AlignTop : Qt::Alignment());
    for (QRadioButton* r : {rbtn_Sort_Product, rbSortByNameCompany, rbSortExpireDate})
        r->setVisible(hall);
    cbPerDay->setVisible(tags);
    if (!tags)
        cbNewFullName->setVisible(!hall);
    for (QCheckBox* c : {cbReceptionNote, cbArrangementNotes, cbSalesNotes, cbCalcWithVATFactor})
        c->setVisible(!hall);
    cbOneGuestReservations->setVisible(!courses);
    lblCustomerNumber->setVisible(hall);
    edCustomerNumber->setVisible(hall);
    for (QWidget* w : std::initializer_list<QWidget*>{pnlHallReports, cxcbHallRessourceType, lblHallRessourceType})
        w->setVisible(hall && courses);
    if (tags && nameTagTemplate)
        for (QCheckBox* c : {cbReceptionNote, cbArrangementNotes, cbSalesNotes, cbCalcWithVATFactor, cbShowRoomName})
            c->hide();
    if (!hall) {
        cbShowRoomName->setVisible(!tags);
        for (QWidget* w : std::initializer_list<QWidget*>{lblRooms, meRoomsFrom, FRoomsDash, meRoomsTo})
            w->show();
        sbPPDay->hide();
        CheckBoxOwnerReservation1->setVisible(TRoomFX::GetAnyOwnerRooms(-1));
        cbIncludeEmptyIATA->setVisible(false);
        return;
    }
    cbShowRoomName->hide();
    CheckBoxOwnerReservation1->hide();
    for (QCheckBox* c : {cbReceptionNote, cbArrangementNotes, cbSalesNotes})
        c->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{lblRooms, meRoomsFrom, FRoomsDash, meRoomsTo})
        w->hide();
    // The choice of the checked hall report, through the report whose rules it shares.
    if (rbHallNameList->isChecked())
        rbPhysicalHealtyListClick(rbHallNameList);
    else if (rbCourseProgramme->isChecked())
        rbPhysicalHealtyListClick(rbCourseProgramme);
    else if (PhysicalGroupChecked())
        rbPhysicalHealtyListClick(rbPhysicalHealtyListWithSocialSecurity);
    else if (rbOPITO->isChecked() || rbCertificate->isChecked() || rbWINDA->isChecked())
        rbPhysicalHealtyListClick(rbOPITO);
    cbIncludeEmptyIATA->setVisible(courses);
    cbIncludeEmptyIATA->setText(tr("Include with empty") + QLatin1Char(' ') + THeader::GetIATAHeader(true));
}

bool TNamelistReport::PhysicalGroupChecked() const
{
    for (const QRadioButton* r : {rbPhysicalHealtyList, rbPhysicalHealtyListWithSocialSecurity, rbSignIn, rbSanctions, rbSignInDelegate,
                                  rbSignInVehicle, rbHallNameList2, rbHallNameList3})
        if (r->isChecked())
            return true;
    return false;
}

bool TNamelistReport::CourseFormatChecked() const
{
    for (const QRadioButton* r : {rbCourseProgramme, rbOPITO, rbCertificate, rbGWODelegates, rbWINDA, rbCourseSiteList2})
        if (r->isChecked())
            return true;
    return false;
}

bool TNamelistReport::CertificateChecked() const
{
    return rbOPITO->isChecked() || rbCertificate->isChecked() || rbGWOCources->isChecked() || rbGWODelegates->isChecked() ||
           rbWINDA->isChecked();
}

void TNamelistReport::showEvent(QShowEvent* AEvent)
{
    TStandardReportModulForm_W10::showEvent(AEvent);
    if (!AEvent->spontaneous())
        FormShow();
}

void TNamelistReport::FormShow()
{
    if (ReferenceNumber_Mask->isEnabled() && !ReferenceNumber_Mask->isHidden())
        ReferenceNumber_Mask->setFocus();
    cbCalcWithVATFactor->setVisible(FReportType == TSubReportType::WithPrice);
    for (QRadioButton* r : {rbtn_Sort_Product, rbSortByNameCompany, rbSortExpireDate})
        r->setEnabled(false);
}

void TNamelistReport::closeEvent(QCloseEvent* AEvent)
{
    TStandardReportModulForm_W10::closeEvent(AEvent);
    FTemplateFX.reset();
    FCourseSearchPlanMX.reset();
}

void TNamelistReport::SetFormComponents()
{
    TStandardReportModulForm_W10::SetFormComponents();
    ReferenceNumber_Mask->clear();
    meRoomsFrom->setText(QString::number(THotelSetupTX::SettingInt(TSetting::hsDefineGroupsInt, RoomListReportParts::LoginHotel())));
    meRoomsTo->clear();
    btnTypesAllClick(true);
    btnStatusDefaultClick();
    rbtn_Sort_Alfa->setChecked(true);
    cbNewFullName->setChecked(FReportType == TSubReportType::ER);
    for (QCheckBox* c : {cbReceptionNote, cbArrangementNotes, cbSalesNotes})
        c->setChecked(true);
    cbCalcWithVATFactor->setChecked(false);
    edProductName->clear();
    cbOneGuestReservations->setChecked(false);
    if (FReportType == TSubReportType::nlHall && InternalCourseProduction())
        rbHallNameList->setChecked(true);
    rbtn_Sort_Product->setEnabled(false);
    rbSortExpireDate->setEnabled(false);
    sbPPDay->setEnabled(false);
    sbPPDay->setChecked(false);
    cbShowRoomName->setChecked(false);
    ReportOwnerToggle::SetOwnerState(*CheckBoxOwnerReservation1, TReportOwnerReservation::rorIncluded);
    rbPaperSizeA4->setChecked(true);
    cbIncludeHallNameList->setChecked(false);
    cbPerDay->setChecked(false);
    clbProjectCode->SetUnCheckedAll();
    RoomListReportParts::SetCodeComboVisible(clbProjectCode, false);
}

void TNamelistReport::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    AFile.WriteString(AKey, ReferenceKey, ReferenceNumber_Mask->text());
    AFile.WriteString(AKey, RoomsFromKey, meRoomsFrom->text());
    AFile.WriteString(AKey, RoomsToKey, meRoomsTo->text());
    AFile.WriteBool(AKey, PPDayKey, sbPPDay->isChecked());
    if (!cxcbHallRessourceType->isHidden()) {
        AFile.WriteString(AKey, ResourceTypeKey, RoomListReportParts::CheckedIndexesCSV(*cxcbHallRessourceType));
    }
    AFile.WriteInteger(AKey, OwnerStateKey, ReportOwnerToggle::OwnerStateValue(*CheckBoxOwnerReservation1));
    AFile.WriteString(AKey, ProjectCodeKey, RoomListReportParts::CheckedCSV(clbProjectCode));
}

void TNamelistReport::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!AFile.SectionExists(AKey))
        return;
    ReferenceNumber_Mask->setText(AFile.ReadString(AKey, ReferenceKey, QString()));
    meRoomsFrom->setText(AFile.ReadString(AKey, RoomsFromKey, DefaultRoomsFrom));
    meRoomsTo->setText(AFile.ReadString(AKey, RoomsToKey, QString()));
    sbPPDay->setChecked(AFile.ReadBool(AKey, PPDayKey, false));
    if (!cxcbHallRessourceType->isHidden()) {
        RoomListReportParts::CheckIndexesCSV(*cxcbHallRessourceType, AFile.ReadString(AKey, ResourceTypeKey, QString()));
    }
    ReportOwnerToggle::SetOwnerStateValue(*CheckBoxOwnerReservation1,
                                          AFile.ReadInteger(AKey, OwnerStateKey, ReportOwnerToggle::OwnerStateIncludedValue));
    RoomListReportParts::SetCheckedCSV(clbProjectCode, AFile.ReadString(AKey, ProjectCodeKey, QString()));
}

void TNamelistReport::rbPhysicalHealtyListClick(QRadioButton* ASender)
{
    rbSortExpireDate->setEnabled(ASender == rbGWODelegates);
    const auto enableOnly = [this](std::initializer_list<QRadioButton*> AEnabled) {
        for (QRadioButton* r : SortToggles())
            if (r != rbSortExpireDate)
                r->setEnabled(std::find(AEnabled.begin(), AEnabled.end(), r) != AEnabled.end());
    };
    const bool courseFormat = ASender == rbCourseProgramme || ASender == rbOPITO || ASender == rbCertificate ||
                              ASender == rbGWODelegates || ASender == rbWINDA || ASender == rbCourseSiteList2;
    if (ASender == rbGWOCources) {
        enableOnly({rbtn_Sort_Date, rbtn_Sort_Product});
        rbSortExpireDate->setEnabled(false);
        rbtn_Sort_Date->setChecked(true);
        sbPPDay->setEnabled(false);
    } else if (courseFormat) {
        enableOnly({rbtn_Sort_Product, rbtn_Sort_Alfa, rbSortByNameCompany});
        const bool delegates = ASender == rbGWODelegates;
        sbPPDay->setEnabled(!delegates);
        sbPPDay->setChecked(!delegates);
        rbtn_Sort_Alfa->setChecked(true);
    } else if (ASender == rbHallNameList) {
        enableOnly({rbtn_Sort_Alfa, rbtn_Sort_Date, rbtn_Sort_Ref});
        rbtn_Sort_Alfa->setChecked(true);
        sbPPDay->setEnabled(rbSignInBrazil->isChecked());
        sbPPDay->setChecked(rbSignInBrazil->isChecked());
    } else {
        enableOnly({rbtn_Sort_Product});
        rbtn_Sort_Product->setChecked(true);
        sbPPDay->setEnabled(true);
        sbPPDay->setChecked(true);
    }
    cbIncludeEmptyIATA->setEnabled(!pnlHallReports->isHidden() && ASender == rbCourseSiteList2 && rbCourseSiteList2->isChecked());
}

void TNamelistReport::rbtn_Sort_AlfaClick()
{
    const bool projects = THotelSetupTX::SettingBool(TSetting::hsProjectSystemAdvancedEnabled) ||
                          THotelSetupTX::SettingBool(TSetting::hsProjectSystemAdvancedBookEnabled);
    RoomListReportParts::SetCodeComboVisible(clbProjectCode, rbGroupByHotel->isChecked() && projects);
}

void TNamelistReport::btnTypesAllClick(bool AAll)
{
    for (QCheckBox* c : TypeToggles())
        c->setChecked(AAll);
}

void TNamelistReport::btnStatusAllClick(bool AAll)
{
    for (QCheckBox* c : StatusToggles())
        c->setChecked(AAll);
}

void TNamelistReport::btnStatusDefaultClick()
{
    for (QCheckBox* c : {cbTentativ, cbProvisional, cbConfirmed, cbGuaranteed, cbWaitingList})
        c->setChecked(true);
    const bool labels = FReportType == TSubReportType::Etiket;
    cbInHouse->setChecked(!labels);
    cbOutOfHouse->setChecked(!labels);
    cbXCancelled->setChecked(false);
    cbNoShow->setChecked(false);
}

void TNamelistReport::SetFromDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetFromDate(AValue);
    ShowPeriod();
}

void TNamelistReport::SetToDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetToDate(AValue);
    ShowPeriod();
}

void TNamelistReport::ShowPeriod()
{
    lblFromDate->setText(DateToStr(FromDate()));
    lblToDate->setText(DateToStr(ToDate()));
}

void TNamelistReport::SetHotelNumberCSV(const QString& AValue)
{
    TStandardReportModulForm_W10::SetHotelNumberCSV(AValue);
    if (!AValue.isEmpty())
        TickHotels(*clHotelList, AValue);
}

void TNamelistReport::SetProductNames(const QString& AValue)
{
    edProductName->setText(AValue);
}

QString TNamelistReport::GetStatusCSV() const
{
    QString result = QStringLiteral("-1");
    for (const QCheckBox* c : {cbConfirmed, cbTentativ, cbProvisional, cbGuaranteed, cbWaitingList, cbInHouse, cbOutOfHouse,
                               cbXCancelled, cbNoShow})
        if (c->isChecked())
            result += QLatin1Char(',') + QString::number(Code(c));
    return result;
}

QString TNamelistReport::GetTypeCSV() const
{
    QString result = QStringLiteral("-1,");
    for (const QCheckBox* c : {cbSingle, cbGroups, cbDayRoom, cbConference, cbMeetings, cbWalkIn, cbOther1, cbOther2}) {
        if ((c == cbOther1 || c == cbOther2) && c->isHidden())
            continue;
        if (c->isChecked())
            result += QString::number(Code(c)) + QLatin1Char(',');
    }
    result.chop(1);
    return result;
}
