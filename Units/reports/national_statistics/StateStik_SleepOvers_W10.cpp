#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/DataSource.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/Application.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/customers/CountryFX.h"
#include "Units/customers/CustomerFX.h"
#include "Units/dataclasses/CountryGroupFX.h"
#include "Units/settings/CentralOfficeSMX.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/HotelSelect.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportCriteriaPanels.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reportsmain/ReportsMainWindow.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelHeader.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"
#include "Units/statistics/TurnoverGroupsFX.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace {

TStatestik::TQuestion& Question()
{
    static TStatestik::TQuestion question;
    return question;
}

bool Ask(QWidget* AParent, const QString& AText)
{
    if (Question())
        return Question()(AParent, AText);
    return TDialog::MessageDLGCenter(AParent, AText, TMsgDlgType::mtConfirmation, TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0) ==
           mrYes;
}

}   // namespace

void TStatestik::SetQuestion(TQuestion AQuestion) { Question() = std::move(AQuestion); }

bool TStatestik::AskQuestion(QWidget* AParent, const QString& AText) { return Ask(AParent, AText); }


void TStatestik::CreateControls()
{
    TReportCriteriaPanels* c = Criteria();
    c->MenuButton(TUsageType::utStatus)->hide();
    c->StatusPanel()->hide();

    // Filter: room types, the hotel and the five turnover-group lists.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    const ReportFormParts::TCodeCheckList rooms = ReportFormParts::AddCodeCheckListParts(filters, f, "pnlRoomType", "RoomTypeList");
    pnlRoomType = rooms.Panel;
    lblRoomTypes = rooms.Label;
    lblRoomTypes->setObjectName(QStringLiteral("lblRoomTypes"));
    lblRoomTypes->setText(tr("Room type"));
    btnRoomTypesAll = rooms.All;
    btnRoomTypesAll->setObjectName(QStringLiteral("btnRoomTypesAll"));
    btnRoomTypesNone = rooms.None;
    btnRoomTypesNone->setObjectName(QStringLiteral("btnRoomTypesNone"));
    RoomTypeList = rooms.List;
    connect(btnRoomTypesAll, &QPushButton::clicked, this, [this] { btnRoomTypesAllClick(true); });
    connect(btnRoomTypesNone, &QPushButton::clicked, this, [this] { btnRoomTypesAllClick(false); });

    AddHotelCriteria(filters, f).Into(HotelPanel, rcblHotel, btnHotelsAll, btnHotelsNone);
    Label4 = HotelPanel->findChild<QLabel*>();
    if (Label4)
        Label4->setObjectName(QStringLiteral("Label4"));
    HotelPanel->hide();
    // Both buttons leave the login hotel alone checked.
    for (QPushButton* button : {btnHotelsAll, btnHotelsNone}) {
        disconnect(button, &QPushButton::clicked, nullptr, nullptr);
        connect(button, &QPushButton::clicked, this, [this] { btnHotelsAllClick(); });
    }

    const struct {
        const char* Panel;
        const char* List;
        const char* Caption;
        QWidget** PanelOut;
        TCheckListBox** ListOut;
    } groups[] = {
        {"pnlTurnoverGrpAccom", "clbTurnoverGrpAccom", "Turnovergroup Accommodation", &pnlTurnoverGrpAccom, &clbTurnoverGrpAccom},
        {"pnlTurnoverGrpRest", "clbTurnoverGrpRest", "Turnovergroup Restaurant", &pnlTurnoverGrpRest, &clbTurnoverGrpRest},
        {"pnlTurnoverGrpFood", "clbTurnoverGrpBreakfast", "Turnovergroup Breakfast", &pnlTurnoverGrpFood, &clbTurnoverGrpBreakfast},
        {"pnlTurnoverGrgConf", "clbTurnoverGrpConf", "Turnovergroup Conference && Banket", &pnlTurnoverGrgConf, &clbTurnoverGrpConf},
        {"pnlTurnoverGrpOther", "clbTurnoverGrpOther", "Turnovergroup Other", &pnlTurnoverGrpOther, &clbTurnoverGrpOther},
    };
    for (const auto& g : groups) {
        const ReportFormParts::TCodeCheckList list = ReportFormParts::AddCodeCheckListParts(filters, f, g.Panel, g.List);
        // "&&" is the caption's own ampersand.
        list.Label->setText(tr(g.Caption).replace(QStringLiteral("&&"), QStringLiteral("&")));
        *g.PanelOut = list.Panel;
        *g.ListOut = list.List;
        TCheckListBox* target = list.List;
        connect(list.All, &QPushButton::clicked, this, [target] { ReportFormParts::CheckAll(*target, true); });
        connect(list.None, &QPushButton::clicked, this, [target] { ReportFormParts::CheckAll(*target, false); });
        list.Panel->hide();
    }
    f->addStretch();

    // Display: the eleven targets (one group) and the owner toggle.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    FCountryGroup = new QButtonGroup(this);
    const struct {
        const char* Name;
        const char* Caption;
        QRadioButton** Out;
    } countries[] = {
        {"rbDenmark", "Denmark", &rbDenmark},
        {"rbSweden", "Sweden", &rbSweden},
        {"rbNorway", "Norway", &rbNorway},
        {"rbIceland", "Iceland", &rbIceland},
        {"rbIreland", "Ireland", &rbIreland},
        {"rbFaroeIslands", "Faroe Islands", &rbFaroeIslands},
        {"rbFrance", "France", &rbFrance},
        {"rbGreenland", "Greenland", &rbGreenland},
        {"rbHorestaProvins", "Horesta - Provins", &rbHorestaProvins},
        {"rbHorestaCph", "Horesta - KBH", &rbHorestaCph},
        {"rbGermany", "Germany", &rbGermany},
    };
    for (const auto& country : countries) {
        QRadioButton* toggle = AddCriteriaRadioButton(display, d, country.Name, tr(country.Caption));
        FCountryGroup->addButton(toggle);
        *country.Out = toggle;
        // A change of the checked state, by the user or the program, once the window stands.
        connect(toggle, &QRadioButton::toggled, this, [this, toggle](bool AChecked) {
            if (AChecked && FCreated)
                rbDenmarkClick(toggle);
        });
    }
    rbDenmark->setChecked(true);
    CheckBoxOwnerReservation1 = AddCriteriaCheckBox(display, d, "CheckBoxOwnerReservation1", QString());
    ReportOwnerToggle::Setup(*CheckBoxOwnerReservation1);
    d->addStretch();

    // Sort by: the split of the Swedish room counts (their own group).
    QWidget* sortBy = c->SortByPanel()->widget();
    QVBoxLayout* s = c->Contents(TUsageType::utSortBy);
    FSplitGroup = new QButtonGroup(this);
    rbPurposeCodes = AddCriteriaRadioButton(sortBy, s, "rbPurposeCodes", tr("Purpose codes"));
    rbGuestType = AddCriteriaRadioButton(sortBy, s, "rbGuestType", tr("Guest type"));
    rbPointOfSale = AddCriteriaRadioButton(sortBy, s, "rbPointOfSale", tr("Point of sale"));
    rbSegments = AddCriteriaRadioButton(sortBy, s, "rbSegments", tr("Segments"));
    for (QRadioButton* toggle : {rbPurposeCodes, rbGuestType, rbPointOfSale, rbSegments})
        FSplitGroup->addButton(toggle);
    rbPurposeCodes->setChecked(true);
    s->addStretch();

    // Period: the month, and the three buttons of the electronic deliveries.
    QWidget* period = c->PeriodPanel()->widget();
    QVBoxLayout* pv = c->Contents(TUsageType::utPeriod);
    auto* monthRow = new QFormLayout;
    pv->addLayout(monthRow);
    lblSelectedFrom = new QLabel(tr("Month"), period);
    lblSelectedFrom->setObjectName(QStringLiteral("lblSelectedFrom"));
    lblMonth = new QLabel(period);
    lblMonth->setObjectName(QStringLiteral("lblMonth"));
    monthRow->addRow(lblSelectedFrom, lblMonth);
    btnSubmitToDKStat = AddCriteriaButton(period, pv, "btnSubmitToDKStat", tr("Submit"));
    btnLogView = AddCriteriaButton(period, pv, "btnLogView", tr("View log"));
    btnAltinnTestXML = AddCriteriaButton(period, pv, "btnAltinnTestXML", tr("Generate XML"));
    for (QPushButton* button : {btnSubmitToDKStat, btnLogView, btnAltinnTestXML})
        button->hide();
    connect(btnLogView, &QPushButton::clicked, this, [this] { btnLogViewClick(); });
    connect(btnSubmitToDKStat, &QPushButton::clicked, this, [this] { btnSubmitToDKStatClick(); });
    connect(btnAltinnTestXML, &QPushButton::clicked, this, [this] { btnAltinnTestXMLClick(); });
    pv->addStretch();
    ConnectMenuButtons({TUsageType::utAll, TUsageType::utFilters, TUsageType::utDisplay, TUsageType::utSortBy, TUsageType::utPeriod});
}

std::vector<TCheckListBox*> TStatestik::TurnoverGroupLists() const
{
    return {clbTurnoverGrpAccom, clbTurnoverGrpRest, clbTurnoverGrpBreakfast, clbTurnoverGrpConf, clbTurnoverGrpOther};
}

std::vector<QRadioButton*> TStatestik::CountryToggles() const
{
    return {rbDenmark,      rbSweden, rbNorway,    rbIceland,        rbIreland,    rbFaroeIslands,
            rbFrance,       rbGreenland, rbHorestaProvins, rbHorestaCph, rbGermany};
}

QRadioButton* TStatestik::CheckedCountry() const
{
    for (QRadioButton* toggle : CountryToggles())
        if (toggle->isChecked())
            return toggle;
    return nullptr;
}

bool TStatestik::IsHoresta() const { return rbHorestaCph->isChecked() || rbHorestaProvins->isChecked(); }

bool TStatestik::MasterLogin() const { return GetLoginSMX().IsMasterLogin(); }

void TStatestik::Creating()
{
    // 1. The base window's creation (it reads the stored criteria, or resets them).
    TStandardReportModulForm_W10::Creating();
    // 2.
    FInclProv = THotelSetupTX::SettingBool(TSetting::hsIncludeProvisionInMIS, 0);
    // 3. The target by the hotel's country.
    SelectCountryByCode(TCountryFX::CountryCode(THotelSetupTX::SettingInt(TSetting::hsCountryCode, 0)).toUpper());
    // 4.
    PurposeList.clear();
    FLandCounter = 0;
    // 5.
    SetHotelList(rcblHotel);
    TickHandedHotelsIn(rcblHotel);
    HotelPanel->setVisible(!rcblHotel->isHidden());
    rcblHotel->OnClickCheck = [this](TCheckListBox&, int AIndex) { rcblHotelClickCheck(AIndex); };
    // 6.
    CheckBoxOwnerReservation1->setVisible(TRoomFX::GetAnyOwnerRooms(-1));
    // 9. Captions of the split toggles.
    rbPurposeCodes->setText(THeader::GetPurposeHeader(false, true));
    rbGuestType->setText(THeader::GetGuestTypeHeader(true));
    rbSegments->setText(THeader::GetSegmentHeader(true));
    rbPointOfSale->setText(THeader::GetPOSHeader(false, true));
    QueryReservations.reset();
    FCreated = true;
    rbDenmarkClick(CheckedCountry());
    // The period starts as the month of the system date (the base took the day alone).
    const TDateTime today = THotelSetupTX::SystemDateGet();
    if (MasterLogin()) {
        TStandardReportModulForm_W10::SetFromDate(StartOfTheMonth(today));
        TStandardReportModulForm_W10::SetToDate(EndOfTheMonth(today));
        lblMonth->setText(FormatSettings().LongMonthNames[std::size_t(QDateFromDateTime(today).month() - 1)]);
    } else {
        SetFromDate(today);
    }
}

void TStatestik::FillTurnoverGroups()
{
    const std::vector<std::pair<int, QString>> groups = TTurnoverGroupsFX::NumbersAndNames();
    for (TCheckListBox* list : TurnoverGroupLists()) {
        list->Clear();
        for (const auto& [number, name] : groups)
            list->AddItem(name, number);
        ReportFormParts::CheckAll(*list, false);
    }
}

void TStatestik::SetFormComponents()
{
    TStandardReportModulForm_W10::SetFormComponents();
    // The lists are filled here, since the stored criteria are read into them.
    if (RoomTypeList->Count() == 0)
        ReportFormParts::FillRoomTypesOfHotels(*RoomTypeList, QString::number(GetLoginSMX().HotelNumber()));
    if (clbTurnoverGrpAccom->Count() == 0)
        FillTurnoverGroups();
    rbPurposeCodes->setChecked(true);
    ReportOwnerToggle::SetOwnerStateValue(*CheckBoxOwnerReservation1, ReportOwnerToggle::OwnerStateIncludedValue);
    SelectCountryByCode(TCountryFX::CountryCode(THotelSetupTX::SettingInt(TSetting::hsCountryCode, 0)).toUpper());
    ReportFormParts::CheckAll(*RoomTypeList, true);
    for (TCheckListBox* list : TurnoverGroupLists())
        ReportFormParts::CheckAll(*list, false);
}

void TStatestik::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    AFile.WriteInteger(AKey, QString::fromLatin1(KeyOwnerState), ReportOwnerToggle::OwnerStateValue(*CheckBoxOwnerReservation1));
    AFile.WriteString(AKey, QString::fromLatin1(KeyRoomType), ReportFormParts::ObjectsCSV(*RoomTypeList, false));
    AFile.WriteString(AKey, QString::fromLatin1(KeyTurnoverGrpAccom), ReportFormParts::ObjectsCSV(*clbTurnoverGrpAccom));
    AFile.WriteString(AKey, QString::fromLatin1(KeyTurnoverGrpBreakfast), ReportFormParts::ObjectsCSV(*clbTurnoverGrpBreakfast));
    AFile.WriteString(AKey, QString::fromLatin1(KeyTurnoverGrpRestaurant), ReportFormParts::ObjectsCSV(*clbTurnoverGrpRest));
    AFile.WriteString(AKey, QString::fromLatin1(KeyTurnoverGrpConf), ReportFormParts::ObjectsCSV(*clbTurnoverGrpConf));
    AFile.WriteString(AKey, QString::fromLatin1(KeyTurnoverGrpOther), ReportFormParts::ObjectsCSV(*clbTurnoverGrpOther));
}

void TStatestik::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (RoomTypeList->Count() == 0)
        ReportFormParts::FillRoomTypesOfHotels(*RoomTypeList, QString::number(GetLoginSMX().HotelNumber()));
    if (clbTurnoverGrpAccom->Count() == 0)
        FillTurnoverGroups();
    if (!AFile.SectionExists(AKey))
        return;
    ReportOwnerToggle::SetOwnerStateValue(
        *CheckBoxOwnerReservation1, AFile.ReadInteger(AKey, QString::fromLatin1(KeyOwnerState), ReportOwnerToggle::OwnerStateIncludedValue));
    ReportFormParts::CheckAllBut(*RoomTypeList, AFile.ReadString(AKey, QString::fromLatin1(KeyRoomType), QString()));
    const std::pair<const char*, TCheckListBox*> lists[] = {
        {KeyTurnoverGrpAccom, clbTurnoverGrpAccom},     {KeyTurnoverGrpBreakfast, clbTurnoverGrpBreakfast},
        {KeyTurnoverGrpRestaurant, clbTurnoverGrpRest}, {KeyTurnoverGrpConf, clbTurnoverGrpConf},
        {KeyTurnoverGrpOther, clbTurnoverGrpOther},
    };
    for (const auto& [key, list] : lists) {
        ReportFormParts::CheckAll(*list, false);
        ReportFormParts::CheckObjects(*list, AFile.ReadString(AKey, QString::fromLatin1(key), QString()));
    }
}

void TStatestik::SelectCountryByCode(const QString& ACode)
{
    rbDenmark->setChecked(true);
    ShowSplitToggles(false);
    rbHorestaCph->setVisible(true);
    rbHorestaProvins->setVisible(true);
    if (ACode == QLatin1String("NO") || ACode == QLatin1String("N"))
        rbNorway->setChecked(true);
    else if (ACode == QLatin1String("GL"))
        rbGreenland->setChecked(true);
    else if (ACode == QLatin1String("FO"))
        rbFaroeIslands->setChecked(true);
    else if (ACode == QLatin1String("SE") || ACode == QLatin1String("S")) {
        rbSweden->setChecked(true);
        ShowSplitToggles(true);
    } else if (ACode == QLatin1String("IS"))
        rbIceland->setChecked(true);
    else if (ACode == QLatin1String("F"))
        rbFrance->setChecked(true);
    else if (ACode == QLatin1String("D"))
        rbGermany->setChecked(true);
    else if (ACode == QLatin1String("IRL") || ACode == QLatin1String("IE")) {
        rbIreland->setChecked(true);
        rbHorestaCph->setVisible(false);
        rbHorestaProvins->setVisible(false);
    }
}

void TStatestik::ShowSplitToggles(bool AShow)
{
    for (QRadioButton* toggle : {rbPurposeCodes, rbGuestType, rbPointOfSale, rbSegments})
        toggle->setVisible(AShow);
}

void TStatestik::rbDenmarkClick(QObject* ASender)
{
    // 1. The main window's environment again (Mail and Excel follow the target).
    if (auto* main = qobject_cast<TReportsMain*>(TApplication::MainForm()))
        main->SetEnviroment(main->ReportEnviroment());
    const bool denmark = ASender == rbDenmark, norway = ASender == rbNorway;
    const bool horesta = ASender == rbHorestaCph || ASender == rbHorestaProvins;
    // 2. to 6.
    CheckBoxOwnerReservation1->setEnabled(denmark);
    btnSubmitToDKStat->setVisible(denmark || norway);
    btnLogView->setVisible(norway || (denmark && THotelSetupTX::SettingBool(TSetting::hsIsHostrava, GetLoginSMX().HotelCustomerNumber())));
    for (QWidget* panel : {pnlTurnoverGrpAccom, pnlTurnoverGrpFood, pnlTurnoverGrpRest, pnlTurnoverGrgConf})
        panel->setVisible(horesta);
    pnlTurnoverGrpOther->setVisible(ASender == rbHorestaProvins);
    btnAltinnTestXML->setVisible(norway && MasterLogin());
}

void TStatestik::rcblHotelClickCheck(int AIndex)
{
    // The clicked hotel becomes the only checked one.
    if (AIndex >= 0 && AIndex < rcblHotel->Count()) {
        for (int i = 0; i < rcblHotel->Count(); ++i)
            rcblHotel->SetChecked(i, i == AIndex);
    }
    ReportFormParts::FillRoomTypesOfHotels(*RoomTypeList, ReportFormParts::WholeNumbers(rcblHotel->Controller()->HotelNumbersSelected()));
}

void TStatestik::btnHotelsAllClick() { TickAllOrLoginHotel(*rcblHotel, false); }

void TStatestik::btnRoomTypesAllClick(bool AAll) { ReportFormParts::CheckAll(*RoomTypeList, AAll); }

void TStatestik::SetHotelNumberCSV(const QString& AValue)
{
    TStandardReportModulForm_W10::SetHotelNumberCSV(AValue);
}

// --- period

void TStatestik::SetFromDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetFromDate(AValue);
    if (MasterLogin())
        return;
    const TDateTime first = StartOfTheMonth(AValue);
    TStandardReportModulForm_W10::SetFromDate(first);
    if (OnUpdateFromDate)
        OnUpdateFromDate(this, first);
    const int month = QDateFromDateTime(first).month();
    lblMonth->setText(FormatSettings().LongMonthNames[std::size_t(month - 1)]);
    TStandardReportModulForm_W10::SetToDate(EndOfTheMonth(first));
    if (OnUpdateToDate)
        OnUpdateToDate(this, GetToDate());
    if (OnUpdateDateText)
        OnUpdateDateText(this);
}

void TStatestik::SetToDate(TDateTime AValue)
{
    // The to-date follows the from-date's month, except for the master login.
    if (MasterLogin())
        TStandardReportModulForm_W10::SetToDate(AValue);
}

// --- criteria and the run

bool TStatestik::CheckCriteria()
{
    FNOStat2020 = THotelSetupTX::SettingBool(TSetting::hsNOStatVersion2020, FHotelCustomerNumber);
    if (HotelPanel->isHidden())
        return true;
    for (int i = 0; i < rcblHotel->Count(); ++i)
        if (rcblHotel->Checked(i))
            return true;
    return false;
}

TppReport* TStatestik::PrepareNew()
{
    // 1.
    TppReport* result = TStandardReportModulForm_W10::PrepareNew();
    FUseGroupSort2 = false;
    // 2. HORESTA needs a hotel, an accommodation and a breakfast group.
    const bool criteria = CheckCriteria();
    if (IsHoresta() && !(criteria && !ReportFormParts::ObjectsCSV(*clbTurnoverGrpAccom).isEmpty() &&
                         !ReportFormParts::ObjectsCSV(*clbTurnoverGrpBreakfast).isEmpty())) {
        TDialog::MessageDLGCenter(this,
                                  criteria ? tr("Please choose at least one Turnovergroup Accommodation and one Turnovergroup Breakfast")
                                           : tr("Please choose at least one hotel"),
                                  TMsgDlgType::mtInformation, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return nullptr;
    }
    // 3.
    const TReportOutputType output = ReportOutputType();
    FExportToFile = (output == TReportOutputType::rotExcel || output == TReportOutputType::rotMail) && IsHoresta() &&
                    Ask(this, tr("Do you want to mail report to Horesta?"));
    // 4.
    GatherStatistics();
    // 5. The association's file, saved and mailed, in place of the layout.
    if (FExportToFile) {
        ExportHorestaFile();
        return result;
    }
    // 6. The layout of the target, its mail subject and the print dialog's result.
    const struct {
        QRadioButton* Toggle;
        const char* Subject;
        TppReport* Layout;
    } layouts[] = {
        {rbHorestaCph, "Horesta - Den københavnske Vidensbank", ppReportHorestaCPH()},
        {rbHorestaProvins, "Horesta - ProvinsVidensbank", ppReportHorestaCPH()},
        {rbDenmark, "Danmarks Statistik report", ppReportDenmarkNew()},
        {rbSweden, "Övernattningsrapport", ppReportSE()},
        {rbNorway, "Hotellstatistikk", ppReportNO()},
        {rbGreenland, "Hotelovernatningsstatistik", ppReportGL()},
        {rbFaroeIslands, "Gistingarhagtøl", ppReportFO()},
        {rbIceland, "Stat", ppReportISNew()},
        {rbFrance, "Enquéte de fréquentation dans l'hótellerie", ppReportFR()},
        {rbGermany, "Monatserhebung im Tourismus", ppReportDE()},
        {rbIreland, "Fáilte Ireland Hotel Survey", ppReportIE()},
    };
    for (const auto& l : layouts)
        if (l.Toggle->isChecked()) {
            GetEmailInfo()->Subject = QString::fromUtf8(l.Subject);
            l.Layout->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
            return l.Layout;
        }
    return result;
}

// --- the gathering

void TStatestik::ShowGatheringProgress()
{
    TVelkadoSplash* splash = Splash();
    if (!splash)
        return;
    splash->SetCaption(tr("Building statistic report..."));
    splash->SetMaxPosition(100);
    splash->SetShowGauge(true);
    splash->show();
}

void TStatestik::GatherStatistics()
{
    // 1.
    PrepareStatisticDatasets();
    // 2.
    ShowGatheringProgress();
    // 3.
    if (rbSweden->isChecked())
        for (TClientDataSet* set : {kbmMemTable1.get(), kbmMemTable2.get(), kbmMemTable3.get()})
            if (set)
                set->EmptyDataSet();
    // 4. The hotel and its customer number.
    FHotelNumber = SingleCheckedHotel(*rcblHotel, -1);
    FHotelCustomerNumber = -1;
    if (TCentralOfficeSMX::CentralBookingType() == TCentralOfficeType::cotMPMS && FHotelNumber >= 0) {
        int customer = -1;
        if (TCustomerFX::GetCustomerNumberFromHotelNumber(FHotelNumber, customer))
            FHotelCustomerNumber = customer;
    }
    // 5. The rooms counted.
    FNumberOfRooms = 0;
    const QString checkedTypes = ReportFormParts::ObjectsCSV(*RoomTypeList);
    const QString uncheckedTypes = ReportFormParts::ObjectsCSV(*RoomTypeList, false);
    if (checkedTypes.isEmpty() || uncheckedTypes.isEmpty())
        FNoRooms = TRoomFX::NumberOfRooms(FHotelNumber, TShowRoomOption::sroBoth);
    else
        FNoRooms = TRoomFX::NumberOfRoomsByRoomType(checkedTypes, QString::number(FHotelNumber), TShowRoomOption::sroBoth);
    // 6. The highest group number of the grouping in use.
    if (!rbIceland->isChecked())
        FCountryCount = TCountryGroupFX::GetMaxGroupNumber(FUseGroupSort2 ? TGroupSortSearch::gssGroupSort2 : TGroupSortSearch::gssGroupSort1);
    PaxCount.assign(std::size_t(std::max(FCountryCount, 0) + 1), CountryPaxGL{});
    std::fill(RoomCount.begin(), RoomCount.end(), 0);
    // 7. The gathering of the target.
    GatherCountry();
    if (TVelkadoSplash* splash = Splash())
        splash->close();
}

// --- the conventions of every gathering

int TStatestik::DayOfRow(const QString& ADateStamp) const
{
    const QDate night = QDate::fromString(ADateStamp, QStringLiteral("yyyyMMdd"));
    return int(QDateFromDateTime(GetFromDate()).daysTo(night)) + 1;
}

bool TStatestik::IsArrival(const QString& ADateStamp, const QString& AArrivalDate) { return ADateStamp == AArrivalDate; }

bool TStatestik::AddRoomCount(int ADay, int ARooms)
{
    if (ADay < 1 || ADay >= RoomCountSlots)
        return false;
    RoomCount.at(std::size_t(ADay)) += ARooms;
    return true;
}

int TStatestik::RoomCountOf(int ADay) const { return ADay < 1 || ADay >= RoomCountSlots ? 0 : RoomCount.at(std::size_t(ADay)); }

TStatestik::CountryPaxGL* TStatestik::PaxCountOf(int AGroup)
{
    return AGroup < 0 || AGroup >= int(PaxCount.size()) ? nullptr : &PaxCount.at(std::size_t(AGroup));
}
