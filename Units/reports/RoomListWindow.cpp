#include "Units/reports/RoomListWindow.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/MessageDialog.h"
#include "Units/foundation/StringCL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/MiscSMX.h"
#include "Units/lists/ReportFieldDefs.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/ProjectCodesFX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reportframework/ReportProgress.h"
#include "Units/reservations/CampaignCodesFX.h"
#include "Units/reservations/ReservationNoteFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <tuple>
#include <QFormLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace RoomListReportParts;

namespace {

constexpr int ProgressMaximum = 100;
void InsertBeforeStretch(QVBoxLayout* ALayout, QWidget* AWidget)
{
    ALayout->insertWidget(std::max(0, ALayout->count() - 1), AWidget);
}

}   // namespace

TRoomListWindow::TRoomListWindow(QWidget* AOwner, const QString& AReportName)
    : TADIListsStandardMDIForm_W10(AOwner, AReportName)
{
    pplReservations.SetName(QStringLiteral("pplReservations"));
    cbShowNames = AddDisplayToggle("cbShowNames", tr("Names"), true);
    cbShowMainNote = AddDisplayToggle("cbShowMainNote", tr("Main note"));
    cbPrices = AddDisplayToggle("cbPrices", tr("Prices"));
    cbIvskaDesign = AddDisplayToggle("cbIvskaDesign", tr("No. of vacant pax"));
    cbShowRooms = AddDisplayToggle("cbShowRooms", tr("Show rooms"), true);
    cbShowBeds = AddDisplayToggle("cbShowBeds", tr("Show beds"), true);
    cbCourseMainReservation = AddDisplayToggle("cbCourseMainReservation", QString());
    SetupCourseMainToggle(*cbCourseMainReservation);
    cbKVXStyle = AddDisplayToggle("cbKVXStyle", tr("KVX info"));
    pnlKVX = new QWidget(Criteria()->DisplayPanel()->widget());
    pnlKVX->setObjectName(QStringLiteral("pnlKVX"));
    auto* kvx = new QFormLayout(pnlKVX);
    edKVXTier = new QLineEdit(pnlKVX);
    edKVXTier->setObjectName(QStringLiteral("edKVXTier"));
    edKVXFreguestGuest = new QLineEdit(pnlKVX);
    edKVXFreguestGuest->setObjectName(QStringLiteral("edKVXFreguestGuest"));
    AcceptNumberList(edKVXFreguestGuest);
    kvx->addRow(tr("KVX Tier"), edKVXTier);
    kvx->addRow(tr("KVX Frequent guest (no1, no2, no3 )"), edKVXFreguestGuest);
    InsertBeforeStretch(Criteria()->Contents(TUsageType::utDisplay), pnlKVX);
    pnlKVX->setEnabled(false);
    pnlKVX->hide();
    connect(cbKVXStyle, &QCheckBox::toggled, pnlKVX, &QWidget::setEnabled);
    connect(cbPrices, &QCheckBox::toggled, this, [this](bool AOn) {
        cbCalcWithVATFactor->setEnabled(AOn);
        if (!AOn)
            cbCalcWithVATFactor->setChecked(false);
    });
    connect(cbIvskaDesign, &QCheckBox::toggled, rbtn_Sort_RoomNumber, &QRadioButton::setChecked);

    rbSortByFirstName = AddSortToggle("rbSortByFirstName", tr("First name"));

    CustomerNumbers = AddFilterEdit("CustomerNumbers", tr("Customer number (no1,no2,no3)"));
    AcceptNumberList(CustomerNumbers);
    ProductNames = AddFilterEdit("ProductNames", tr("Product"));
    sbbtnProdSearch = new QPushButton(tr("Search"), Criteria()->FilterPanel()->widget());
    sbbtnProdSearch->setObjectName(QStringLiteral("sbbtnProdSearch"));
    InsertBeforeStretch(FilterLayout(), sbbtnProdSearch);
    connect(sbbtnProdSearch, &QPushButton::clicked, this, [this] { SearchForProduct(); });
    edSerialNumber = AddFilterEdit("edSerialNumber", tr("Serial no. (no1,no2,no3)"));
    auto* codes = new QVBoxLayout;
    FilterLayout()->insertLayout(std::max(0, FilterLayout()->count() - 1), codes);
    clbCampaignType = AddCodeCombo(Criteria()->FilterPanel()->widget(), codes, "clbCampaignType", tr("Campaign code"));
    clbProjectCode = AddCodeCombo(Criteria()->FilterPanel()->widget(), codes, "clbProjectCode", tr("Project code"));
    connect(rcblHotel, &QListWidget::itemChanged, this, [this] { UpdateRoomInRoomCaptions(); });
}

TRoomListWindow::~TRoomListWindow() = default;

QCheckBox* TRoomListWindow::AddDisplayToggle(const char* AName, const QString& ACaption, bool AChecked)
{
    auto* c = new QCheckBox(ACaption, Criteria()->DisplayPanel()->widget());
    c->setObjectName(QString::fromLatin1(AName));
    c->setChecked(AChecked);
    InsertBeforeStretch(Criteria()->Contents(TUsageType::utDisplay), c);
    return c;
}

QRadioButton* TRoomListWindow::AddSortToggle(const char* AName, const QString& ACaption)
{
    auto* r = new QRadioButton(ACaption, Criteria()->SortByPanel()->widget());
    r->setObjectName(QString::fromLatin1(AName));
    InsertBeforeStretch(Criteria()->Contents(TUsageType::utSortBy), r);
    return r;
}

void TRoomListWindow::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    const int hotel = LoginHotel();
    cbPrices->setChecked(THotelSetupTX::SettingBool(TSetting::hsShowPricesInArrivalsReports, hotel));
    cbCalcWithVATFactor->setChecked(false);
    cbCalcWithVATFactor->setEnabled(cbPrices->isChecked());
    const bool kvx = THotelSetupTX::SettingBool(TSetting::hsIsNorvanto, hotel);
    cbKVXStyle->setVisible(kvx);
    pnlKVX->setVisible(kvx);
    cbCourseMainReservation->setVisible(THotelSetupTX::SettingBool(TSetting::hsInternalCourseProduction, hotel));
    edSerialNumber->setVisible(THotelSetupTX::SettingBool(TSetting::hsEnableGroupingOfReservations, hotel));
    // Its caption with it.
    for (QLabel* label : Criteria()->FilterPanel()->widget()->findChildren<QLabel*>())
        if (label->buddy() == edSerialNumber)
            label->setVisible(!edSerialNumber->isHidden());
    clbCampaignType->setVisible(THotelSetupTX::SettingBool(TSetting::hsCampaignCodeEnabled, hotel));
    clbProjectCode->setVisible(THotelSetupTX::SettingBool(TSetting::hsProjectSystemAdvancedEnabled, hotel) ||
                               THotelSetupTX::SettingBool(TSetting::hsProjectSystemAdvancedBookEnabled, hotel));
    if (GetLoginSMX().SignedIn()) {
        FillCodeCombo(clbCampaignType, *TCampaignCodesFX::Shared(), [](auto& p) { return p.Text(); },
                      [](auto& p) { return p.PK_CampaignCode(); });
        FillCodeCombo(clbProjectCode, *TProjectCodesFX::SharedProjectCode(), [](auto& p) { return p.Name(); },
                      [](auto& p) { return p.PK_ProjectCode(); });
    }
    UpdateRoomInRoomCaptions();
}

void TRoomListWindow::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    for (QLineEdit* e : {CustomerNumbers, ProductNames, edKVXTier, edKVXFreguestGuest, edSerialNumber})
        e->clear();
    for (QCheckBox* c : {cbShowMainNote, cbIvskaDesign, cbCalcWithVATFactor, cbKVXStyle})
        c->setChecked(false);
    for (QCheckBox* c : {cbShowNames, cbShowRooms, cbShowBeds})
        c->setChecked(true);
    clbCampaignType->SetUnCheckedAll();
    clbProjectCode->SetUnCheckedAll();
    cbCourseMainReservation->setCheckState(Qt::PartiallyChecked);
}

void TRoomListWindow::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1SaveProperties(AFile, AKey);
    AFile.WriteString(AKey, TMiscSMX::CampaignCode, CheckedCSV(clbCampaignType));
    AFile.WriteInteger(AKey, TMiscSMX::CourseMainReservationState, ReportOwnerToggle::OwnerStateValue(*cbCourseMainReservation));
    AFile.WriteString(AKey, TMiscSMX::ProjectCode, CheckedCSV(clbProjectCode));
}

void TRoomListWindow::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1ReadProperties(AFile, AKey);
    if (!AFile.SectionExists(AKey))
        return;
    SetCheckedCSV(clbCampaignType, AFile.ReadString(AKey, TMiscSMX::CampaignCode, QString()));
    ReportOwnerToggle::SetCheckState(*cbCourseMainReservation,
                                     ReportOwnerToggle::StateFromValue(AFile.ReadInteger(
                                         AKey, TMiscSMX::CourseMainReservationState, ReportOwnerToggle::OwnerStateIncludedValue)));
    SetCheckedCSV(clbProjectCode, AFile.ReadString(AKey, TMiscSMX::ProjectCode, QString()));
}

void TRoomListWindow::SetProductNames(const QString& AValue) { ProductNames->setText(AValue); }

void TRoomListWindow::UpdateRoomInRoomCaptions()
{
    const bool on = EnableRoomInRoom() || (rcblHotel->Count() > 0 && rcblHotel->Controller()->RoomInRoomEnabled());
    cbShowBeds->setVisible(on);
    cbShowRooms->setVisible(on);
    if (!on)
        return;
    const int hotel = rcblHotel->Controller()->RoomInRoomHoteCustomerNumber();
    FMasterRoomName = THotelSetupTX::Setting(TSetting::hsRoomName, hotel);
    FSubRoomName = THotelSetupTX::Setting(TSetting::hsSubRoomName, hotel);
    cbShowRooms->setText(tr("Show ") + FMasterRoomName);
    cbShowBeds->setText(tr("Show ") + FSubRoomName);
}

bool TRoomListWindow::StartPreparation()
{
    TADIListsStandardMDIForm_W10::PrepareNew();
    if (!HotelNumberCSV().isEmpty())
        SetHotelNumberCSV(HotelNumberCSV());
    return ReportProgress::HotelsChecked(*this, rcblHotel);
}

TMemQueryTable& TRoomListWindow::NewList(TQueryType AQueryType)
{
    pplReservations.SetDataSet(nullptr);
    FHeads.reset();
    FList = std::make_unique<TMemQueryTable>();
    FList->Criteria.QueryType = AQueryType;
    FList->Progress = [splash = Splash()](int APercent) {
        if (splash)
            splash->SetCurrentPosition(APercent);
    };
    pplReservations.SetDataSet(FList.get());
    return *FList;
}

void TRoomListWindow::CountPersonsOnce(const QString& ADayField)
{
    FHeads = FList ? std::make_unique<THeadLines>(*FList, ADayField) : nullptr;
}

int TRoomListWindow::PersonsOnce(const QString& AField) const
{
    return FHeads ? FHeads->Counted(AField) : FList->FieldByName(AField)->AsInteger();
}

void TRoomListWindow::SumPersonsOnce(TppDBCalc& ASum)
{
    ASum.OnGetValue = [this, field = ASum.DataField()] { return Variant(PersonsOnce(field)); };
}

void TRoomListWindow::CopySharedCriteria(TMemQueryTable& L) const
{
    L.Criteria.FromDate = FromDate();
    L.Criteria.ToDate = ToDate();
    L.Criteria.CustomerNumbers = CustomerNumbers->text();
    L.Criteria.BookingType = TBookingType::btRooms;
    L.Criteria.IncludeNotes = cbReceptionNote->isChecked() || cbArrangementNotes->isChecked() || cbSalesNotes->isChecked();
    L.Criteria.IncludeSingle = cbSingle->isChecked();
    L.Criteria.IncludeGroups = cbGroups->isChecked();
    L.Criteria.IncludeWalkin = cbWalkIn->isChecked();
    L.Criteria.IncludeConference = cbConference->isChecked();
    L.Criteria.IncludeMeetings = cbMeetings->isChecked();
    L.Criteria.IncludeDayroom = cbDayRoom->isChecked();
    L.Criteria.IncludeOther1 = cbOther1->isChecked();
    L.Criteria.IncludeOther2 = cbOther2->isChecked();
    L.Criteria.IncludeConfirmed = cbConfirmed->isChecked();
    L.Criteria.IncludeProvisional = cbProvisional->isChecked();
    L.Criteria.IncludeGuaranteed = cbGuaranteed->isChecked();
    L.Criteria.IncludeWaitinglist = cbWaitingList->isChecked();
    L.Criteria.IncludeTentativ = cbTentativ->isChecked();
    L.Criteria.IncludeInHouse = cbInHouse->isChecked();
    L.Criteria.IncludeOutOfHouse = cbOutOfHouse->isChecked();
    L.Criteria.IncludeXCancelled = cbXCancelled->isChecked();
    L.Criteria.IncludeNoShow = cbNoShow->isChecked();
    L.Criteria.HotelNumbers = CheckedHotelNumbers();
    L.RoomCriteria.GetTheRoomTypes = cbIvskaDesign->isChecked();
    L.Criteria.VATFactor = ListVATFactor(cbCalcWithVATFactor->isChecked());
    L.Criteria.ShowRoomName = cbShowRoomName->isChecked();
    if (!CheckBoxOwnerReservation1->isHidden())
        L.RoomCriteria.ReportOwnerReservation = OwnerReservationState();
    L.Criteria.CampaignCodeCSV = CheckedCSV(clbCampaignType);
    L.Criteria.ProjectCodeCSV = CheckedCSV(clbProjectCode);
    L.RoomCriteria.ShowPrices = cbPrices->isChecked();
    L.RoomCriteria.EnableSubRooms = !cbShowRooms->isHidden() && (cbShowRooms->isChecked() || cbShowBeds->isChecked());
    if (cbKVXStyle->isChecked()) {
        L.RoomCriteria.IncludeKVXInfo = true;
        L.RoomCriteria.KVXTier = edKVXTier->text().trimmed();
        L.RoomCriteria.KVXMemberIdCSV = edKVXFreguestGuest->text().trimmed();
    }
    L.Criteria.SerialNumbers = edSerialNumber->text();
    L.Criteria.SwitchFullName = rbSortByFirstName->isChecked();
    if (!cbCourseMainReservation->isHidden())
        L.HallCriteria.ReportCourseMainReservation = ReportOwnerToggle::OwnerState(*cbCourseMainReservation);
}

void TRoomListWindow::ShowBuilding(const QString& AWhat)
{
    TVelkadoSplash* splash = Splash();
    if (!splash)
        return;
    splash->SetCaption(tr("Building %1 report...").arg(AWhat));
    splash->SetCurrentItem(tr("Drawing report.... Please wait"));
    splash->SetShowGauge(false);
    splash->SetMaxPosition(ProgressMaximum);
    splash->show();
    splash->StepIt(1);
}

bool TRoomListWindow::AskForGuestDataFile() const
{
    if (!GuestDataExportEnabled() || ReportOutputType() != TReportOutputType::rotFile)
        return false;
    // A job's text output names its file: nobody is there to ask.
    if (!TxtFileName().isEmpty())
        return true;
    const int answer = TDialog::MessageDLGCenter(const_cast<TRoomListWindow*>(this),
                                                 tr("Do you want to generate text file?"), TMsgDlgType::mtInformation,
                                                 TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, mrNo, 0);
    return answer != mrNo;
}

QString TRoomListWindow::RoomNoHeader() const
{
    return cbShowRoomName->isChecked() ? tr("Name").toLower() : tr("no.");
}

QString TRoomListWindow::HotelNameText() const { return GetHotelNameString(rcblHotel); }

QString TRoomListWindow::ThirdCriteriaLine() const
{
    if (!CheckBoxOwnerReservation1->isHidden())
        return CheckBoxOwnerReservation1->text();
    return AmountIn1000() ? tr("Amount in 1.000") : QString();
}

QString TRoomListWindow::VATLine() const
{
    return GetReportVATFactorString(cbCalcWithVATFactor->isChecked(), VATFactor());
}

TField* TRoomListWindow::LineField(const char* AField) const
{
    if (!FLineFields || FLineFieldsOf != FList.get() || FLineFieldsVersion != FList->FieldsVersion()) {
        FLineFields = std::make_unique<TFieldLookup>(*FList);
        FLineFieldsOf = FList.get();
        FLineFieldsVersion = FList->FieldsVersion();
    }
    return FLineFields->Get(AField);
}

QString TRoomListWindow::S(const char* AField) const
{
    return LineField(AField)->AsString();
}

int TRoomListWindow::I(const char* AField) const
{
    return LineField(AField)->AsInteger();
}

bool TRoomListWindow::B(const char* AField) const
{
    return LineField(AField)->AsBoolean();
}

TDateTime TRoomListWindow::D(const char* AField) const
{
    // The list keeps its dates as "yyyymmdd" texts.
    return TString::ToDateTime(S(AField));
}

QString TRoomListWindow::DayMonth(TDateTime ADate, bool AWithYear)
{
    if (double(ADate) == 0)
        return {};
    // The lines print the same few days again and again; the text depends on the date and the
    // separator alone.
    struct TTexts {
        QChar Separator;
        QHash<double, QString> Of[2];
    };
    thread_local TTexts known;
    const QChar separator = FormatSettings().DateSeparator;
    if (known.Separator != separator) {
        known.Separator = separator;
        known.Of[0].clear();
        known.Of[1].clear();
    }
    QHash<double, QString>& texts = known.Of[AWithYear ? 1 : 0];
    if (const auto it = texts.constFind(double(ADate)); it != texts.cend())
        return *it;
    // "/" in a pattern prints the date separator of the format settings.
    const QString text = FormatDateTime(AWithYear ? QStringLiteral("dd/mm/yy") : QStringLiteral("dd/mm"), ADate);
    constexpr qsizetype MaxTexts = 4096;
    if (texts.size() >= MaxTexts)
        texts.clear();
    texts.insert(double(ADate), text);
    return text;
}

void TRoomListWindow::AddHeaderTexts(TppReport& AReport, std::function<QString()> ATitle,
                                     std::function<QString()> ACriteria1, std::function<QString()> ACriteria2)
{
    TppBand& h = AReport.Header();
    const double width = AReport.PrintableWidth();
    TppLabel& title = h.AddLabel(QString(), 0, 0, width / 2);
    title.SetName(QStringLiteral("lblTitle"));
    title.Font().Size = 12;
    title.Font().Bold = true;
    title.OnGetText = [ATitle](QString& t) { t = ATitle(); };
    TppLabel& hotel = h.AddLabel(QString(), width / 2, 0, width / 2, TppTextAlignment::taRightJustified);
    // Apart from the heading of a hotel column ("lblHotelName") in the same band.
    hotel.SetName(QStringLiteral("lblHeaderHotel"));
    hotel.OnGetText = [this](QString& t) { t = HotelNameText(); };
    TppLabel& info = h.AddLabel(QString(), width / 2, 4.5, width / 2, TppTextAlignment::taRightJustified);
    info.SetName(QStringLiteral("lblSystemInfo"));
    info.OnGetText = [](QString& t) { t = GetSystemInfoText(); };
    TppLabel& c1 = h.AddLabel(QString(), 0, 6, width / 2);
    c1.SetName(QStringLiteral("lblCriteria1"));
    c1.SetWordWrap(true);
    c1.OnGetText = [ACriteria1](QString& t) { t = ACriteria1(); };
    TppLabel& c2 = h.AddLabel(QString(), 0, 9.5, width / 2);
    c2.SetName(QStringLiteral("lblCriteria2"));
    c2.SetWordWrap(true);
    c2.OnGetText = [ACriteria2](QString& t) { t = ACriteria2(); };
    TppLabel& c3 = h.AddLabel(QString(), 0, 13, width / 2);
    c3.SetName(QStringLiteral("lblCriteria3"));
    c3.SetWordWrap(true);
    c3.OnGetText = [this](QString& t) { t = ThirdCriteriaLine(); };
}

void TRoomListWindow::AddPageLine(TppReport& AReport, TppBand& ABand, double ATop)
{
    TppSystemVariable& page = ABand.AddSystemVariable(TppSysVarType::vtPageNoDesc, 0, ATop,
                                                      AReport.PrintableWidth(), TppTextAlignment::taRightJustified);
    page.SetName(QStringLiteral("lblPage"));
    page.SetDisplayFormat(tr("Page %0:s of %1:s"));
}

void TRoomListWindow::SetExtraLines(TppReport& AReport)
{
    if (auto* memo = dynamic_cast<TppMemo*>(AReport.Detail().FindComponent(QStringLiteral("mmExtraLines"))))
        memo->SetLines(ExtraLines(SpinEditExtraLines->value()));
}

void TRoomListWindow::AddNoteMemos(TppReport& AReport, double ALeft, double AWidth)
{
    TppBand& d = AReport.Detail();
    const double top = d.Height();
    for (const char* note : {"ReceptionNote", "ArrangementNote", "SalesNote"}) {
        auto& memo = d.AddDBMemo(QString::fromLatin1(note), ALeft, top, AWidth, 0);
        memo.SetName(QStringLiteral("mm") + QString::fromLatin1(note));
        memo.Font().Italic = true;
    }
    d.AddMemo({}, ALeft, top, AWidth, 0).SetName(QStringLiteral("mmExtraLines"));
    d.AddHLine(0, top, AReport.PrintableWidth(), 0.25).SetName(QStringLiteral("lnDetail"));
}

TppGroup& TRoomListWindow::AddBookingGroup(TppReport& AReport, double ANoteLeft, double ANoteWidth)
{
    constexpr double NameHeight = 3.175;
    TppGroup& booking = AReport.AddGroup(QStringLiteral("UnikArrName"));
    TppBand& h = booking.Header();
    h.SetHeight(NameHeight + 1);
    auto& name = h.AddDBText(QStringLiteral("ArrName"), 0, 0.5, 100);
    name.SetName(QStringLiteral("ArrName"));
    name.Font().Bold = true;
    name.OnGetText = [this](QString& t) {
        if (t.isEmpty())
            t = S(ListField::FullName);
    };
    for (int i = 1; i <= 3; ++i)
        h.AddMemo({}, ANoteLeft, NameHeight + 1, ANoteWidth, 0).SetName(QStringLiteral("mmMainNote%1").arg(i));
    return booking;
}

void TRoomListWindow::SetMainNoteMemos(TppBand& AHeader, bool AShow)
{
    QString notes[3];
    if (AShow)
        TReservationNoteFX::GetAllNote(I("ReferenceNumber"), 0, notes[0], notes[1], notes[2], -1);
    const QCheckBox* toggles[] = {cbReceptionNote, cbArrangementNotes, cbSalesNotes};
    for (int i = 0; i < 3; ++i) {
        auto& memo = Find<TppMemo>(AHeader, QStringLiteral("mmMainNote%1").arg(i + 1));
        memo.SetLines(notes[i].isEmpty() ? QStringList() : QStringList{notes[i]});
        memo.SetVisible(AShow && !notes[i].isEmpty() && toggles[i]->isChecked());
    }
}

TppGroup& TRoomListWindow::AddParentRoomGroup(TppReport& AReport)
{
    constexpr double LabelHeight = 4.022, RuleHeight = 2.381;
    TppGroup& parent = AReport.AddGroup(QStringLiteral("MasterRoomNumber"));
    TppBand& h = parent.Header();
    h.SetHeight(LabelHeight + RuleHeight);
    h.AddLabel(tr("Master room"), 0, 0, 20).SetName(QStringLiteral("lblMasterRoom"));
    h.AddDBText(QStringLiteral("MasterRoomNumber"), 20, 0, 15).SetName(QStringLiteral("MasterRoomNumber"));
    h.AddHLine(0, LabelHeight, AReport.PrintableWidth(), 0.25).SetName(QStringLiteral("lnMasterRoom"));
    parent.Footer().SetHeight(4);
    return parent;
}

void TRoomListWindow::ShowParentRoomHeadForSubRooms(TppGroup& AParent)
{
    auto& master = Find<TppLabel>(AParent.Header(), QStringLiteral("lblMasterRoom"));
    AParent.Header().BeforePrint = [this, &AParent, &master] {
        const bool whole = I("SubRoomNumber") == -1;
        master.SetCaption(MasterRoomName().isEmpty() ? tr("Master room") : MasterRoomName());
        for (int i = 0; i < AParent.Header().ComponentCount(); ++i)
            AParent.Header().Components(i)->SetVisible(!whole);
    };
}

void TRoomListWindow::AddVATAndPageFooter(TppReport& AReport)
{
    AReport.Footer().SetHeight(5);
    auto& vat = AReport.Footer().AddLabel(QString(), 0, 0.5, 100);
    vat.SetName(QStringLiteral("lblVAT"));
    vat.OnGetText = [this](QString& t) { t = VATLine(); };
    AddPageLine(AReport, AReport.Footer(), 0.5);
}

void TRoomListWindow::ItalicWhenOverwritten(TppDBText& AText)
{
    AText.OnGetText = [this, &AText](QString&) {
        AText.Font().Italic = cbPrices->isChecked() && B("PriceOverwritten");
    };
}

void TRoomListWindow::SetEmailSubject(const QString& APerDay, const QString& APeriod) const
{
    GetEmailInfo()->Subject =
        sbPagePerDay->isChecked() ? APerDay : APeriod.arg(DateToStr(FromDate()), DateToStr(ToDate()));
}

bool TRoomListWindow::FooterVisibleForOutput() const
{
    return THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport, LoginHotel()) || !IsExcelFormat();
}

void TRoomListWindow::ApplyExcelHeaderRule(TppReport& AReport, double AHeight)
{
    const bool always = THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport, LoginHotel());
    AReport.Header().BeforePrint = [this, &AReport, always, AHeight] {
        const bool hide = !always && IsExcelFormat() && AReport.PageNo() > 1;
        AReport.Header().SetHeight(hide ? 0 : AHeight);
        AReport.Header().SetVisible(!hide);
    };
}

void TRoomListWindow::CheckInHouseOnly()
{
    bbtnSelectAllStatusClick(false);
    cbInHouse->setChecked(true);
}

void TRoomListWindow::BuildIvskaAndKVXLayouts(const QString& ATitleFormat)
{
    BuildIvskaAndKVXLayouts([this, ATitleFormat] {
        return sbPagePerDay->isChecked() ? ATitleFormat.arg(DateToStr(D("ArrivalDate")))
                                         : tr("%1 to %2").arg(DateToStr(FromDate()), DateToStr(ToDate()));
    });
}

void TRoomListWindow::BuildIvskaAndKVXLayouts(std::function<QString()> ATitle)
{
    constexpr double HeaderHeight = 31.221;
    constexpr double ColumnTop = 22;
    // The vacant-pax layout heads its room rows on two lines and its booking rows on a third.
    constexpr double IvskaHeaderHeight = HeaderHeight + 3.8;
    // Vacant pax: one group per room, every room of the chosen hotels.
    TppReport& v = ppReportIvska;
    SetupLayout(v, QStringLiteral("ppReportIvska"), pplReservations, TppOrientation::poPortrait, 7.9, 12.7, 7.8, 7.54);
    AddHeaderTexts(v, ATitle, [this] { return GetTypeText(); }, [this] { return GetStatusText(); });
    v.Header().SetHeight(IvskaHeaderHeight);
    AddColumns(v.Header(), ColumnTop, nullptr, 0,
               {{"IvRoom", "Room", "no.", "", 0, 14}, {"IvType", "Type", "", "", 14, 16},
                {"IvDefault", "Default", "Pax", "", 30, 12, TppTextAlignment::taRightJustified},
                {"IvMax", "Max", "Pax", "", 42, 12, TppTextAlignment::taRightJustified},
                {"IvVacant", "No. of vacant pax", "", "", 56, 26, TppTextAlignment::taRightJustified},
                {"IvAge", "Age", "", "", 84, 10, TppTextAlignment::taRightJustified}});
    TppGroup& room = v.AddGroup(QStringLiteral("RoomNumber"));
    FIvskaRoomGroup = &room;
    room.SetKeepTogether(true);
    TppBand& gh = room.Header();
    gh.SetHeight(4.5);
    // A room's name (shown for its number) wraps within its column.
    TppDBText& roomNumber = gh.AddDBText(QStringLiteral("RoomNumber"), 0, 0, 13.5);
    roomNumber.SetName(QStringLiteral("IvRoomNumber"));
    roomNumber.SetWordWrap(true);
    gh.AddDBText(QStringLiteral("RoomType"), 14, 0, 16).SetName(QStringLiteral("IvRoomType"));
    gh.AddDBText(QStringLiteral("RoomTypeDefaultPax"), 30, 0, 12, TppTextAlignment::taRightJustified)
        .SetName(QStringLiteral("IvDefaultPax"));
    gh.AddDBText(QStringLiteral("RoomTypeMaxPax"), 42, 0, 12, TppTextAlignment::taRightJustified)
        .SetName(QStringLiteral("IvMaxPax"));
    TppDBCalc& booked = gh.AddDBCalc(QStringLiteral("Pax"), 56, 0, 26);
    booked.SetName(QStringLiteral("IvskaFreePax"));
    SumPersonsOnce(booked);
    booked.SetLookAhead(true);
    booked.SetResetGroup(&room);
    booked.OnGetText = [this](QString& t) {
        bool ok = false;
        const int sum = t.trimmed().toInt(&ok);
        t = ok ? VacantPaxText(I("RoomTypeMaxPax"), sum) : QString();
    };
    TppLabel& age = gh.AddLabel(QString(), 84, 0, 10, TppTextAlignment::taRightJustified);
    age.SetName(QStringLiteral("IvskaAge"));
    age.OnGetText = [this](QString& t) { t = AgeText(S("AltResNo"), THotelSetupTX::SystemDateGet()); };
    TppBand& d = v.Detail();
    d.SetHeight(4);
    TppLabel& ref = d.AddLabel(QString(), 20, 0, 20);
    ref.SetName(QStringLiteral("IvRef"));
    ref.OnGetText = [this](QString& t) { t = ReferenceText(I("ReferenceNumber"), I("GuestNumber")); };
    for (const auto& [field, name, left, width] : {std::tuple{ListField::FullName, "IvFullName", 40.0, 55.0},
                                                   std::tuple{"Product", "IvProduct", 96.0, 30.0}}) {
        TppDBText& text = d.AddDBText(QString::fromLatin1(field), left, 0, width);
        text.SetName(QString::fromLatin1(name));
        text.SetWordWrap(true);
    }
    const char* counts[] = {"Adults", "Children1", "Children2", "Pax"};
    const char* heads[] = {"Adults", "Ch1", "Ch2", "Pax"};
    for (int i = 0; i < 4; ++i) {
        const double left = 128 + i * 12;
        d.AddDBText(QString::fromLatin1(counts[i]), left, 0, 11, TppTextAlignment::taRightJustified)
            .SetName(QStringLiteral("Iv") + QString::fromLatin1(counts[i]));
        v.Header().AddLabel(tr(heads[i]), left, ColumnTop + 2 * 3.8, 11, TppTextAlignment::taRightJustified);
    }
    v.Header().AddLabel(tr("Ref.no."), 20, ColumnTop + 2 * 3.8, 20).SetName(QStringLiteral("lblIvRef"));
    v.Header().AddLabel(tr("Guestname"), 40, ColumnTop + 2 * 3.8, 55);
    v.Header().AddLabel(tr("Product"), 96, ColumnTop + 2 * 3.8, 30);
    d.AddMemo({}, 40, 4, 120, 0).SetName(QStringLiteral("mmExtraLines"));
    v.Footer().SetHeight(5);
    AddPageLine(v, v.Footer(), 0.5);

    // Loyalty: one line per reservation row with the booking-system numbers, tier and member.
    TppReport& k = ppReportKVX;
    SetupLayout(k, QStringLiteral("ppReportKVX"), pplReservations, TppOrientation::poPortrait, 7.9, 12.7, 7.8, 7.54);
    AddHeaderTexts(k, ATitle, [this] { return GetTypeText(); }, [this] { return GetStatusText(); });
    k.Header().SetHeight(HeaderHeight);
    k.Detail().SetHeight(4);
    AddColumns(k.Header(), ColumnTop, &k.Detail(), 0,
               {{"KvRoom", "Room", "no.", "RoomNumber", 0, 12}, {"KvType", "Type", "", "RoomType", 12, 14},
                {"KvPMS", "PMS number", "Reference", "ReferenceNumber", 26, 18},
                {"KvCRS", "CRS number", "Reference", "CRSConfirmationNumber", 44, 26},
                {"KvLeg", "Leg", "", "CRSLegNumber", 70, 10},
                {"KvCancel", "Cancellation", "", "CRSCancellationNumber", 80, 22},
                {"KvName", "Guest name", "", ListField::FullName, 102, 46}, {"KvTier", "Tier", "", "KVX_Tier", 148, 16},
                {"KvMember", "Member Id", "", "KVX_CustomerID", 164, 30}});
    k.Footer().SetHeight(5);
    k.Footer().AddLabel(tr("Norvanto Rewards"), 0, 0.5, 60);
    AddPageLine(k, k.Footer(), 0.5);
    ApplyExcelHeaderRule(v, IvskaHeaderHeight);
    ApplyExcelHeaderRule(k, HeaderHeight);
}
