#include "Units/reports/LabelsForArrivalsForm.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/reporting/LayoutData.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/StringCL.h"
#include "Units/gui/DialogCL.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/output/TemplateFX.h"
#include "Units/products/ProductFX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/frontoffice_lists/ListStatusModes.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reservations/ReservationAddressFX.h"
#include "Units/settings/HotelHeader.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

// The window whose layout is printing: the handlers of a stored template find it by the
// report they run in.
QHash<const TppReport*, TLabelsForArrivalsForm*>& Owners()
{
    static QHash<const TppReport*, TLabelsForArrivalsForm*> owners;
    return owners;
}

TLabelsForArrivalsForm* OwnerOf(const TppEventSender& ASender) { return Owners().value(ASender.Report, nullptr); }

void InsertBeforeStretch(QVBoxLayout* ALayout, QWidget* AWidget)
{
    ALayout->insertWidget(std::max(0, ALayout->count() - 1), AWidget);
}
void InsertBeforeStretch(QVBoxLayout* ALayout, QLayout* AChild)
{
    ALayout->insertLayout(std::max(0, ALayout->count() - 1), AChild);
}


int IntOrZero(const QString& AText)
{
    bool ok = false;
    const int n = AText.trimmed().toInt(&ok);
    return ok ? n : 0;
}

TDateTime Date8(const QString& AText) { return TString::ToDateTime(AText); }

// "dd" and "MM" with the date separator; nothing for an empty date.
QString DayMonth(const QString& ADate8)
{
    return ADate8.trimmed().isEmpty() ? QString() : FormatDateTime(QStringLiteral("dd/mm"), Date8(ADate8));
}

QString ShortDate(const QString& ADate8) { return ADate8.trimmed().isEmpty() ? QString() : DateToStr(Date8(ADate8)); }

// The deposit text of a stored template: its currency sign in front and decimals behind are
// cut off; a zero amount prints nothing.
QString DepositText(const QString& AText)
{
    constexpr int Front = 2, Back = 3;
    if (AText.size() <= Front + Back)
        return QString();
    const QString rest = AText.mid(Front, AText.size() - Front - Back);
    bool ok = false;
    const double amount = QString(rest).remove(QLatin1Char('.')).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
    return ok && amount == 0 ? QString() : rest;
}

const char* const HandlerPrefix = "LabelsForArrivals";

}   // namespace

const TLabelsForArrivalsForm::TLabelGeometry TLabelsForArrivalsForm::Geometries[4] = {
    {"ppReportLabels", 3, {3, 72, 141}, 63.5, 38.1, 5, 4, 5, 4},
    {"ppReport1", 3, {3, 72, 141}, 70, 41, 2, 3, 0, 0},
    {"ppReport3780", 2, {3, 72, 0}, 80, 36, 2, 3, 0, 0},
    {"ppReportLabelsCustom", 3, {3, 66.5, 130}, 63.5, 38.1, 2, 3, 0, 0},
};

TLabelsForArrivalsForm::TLabelsForArrivalsForm(QWidget* AOwner, const QString& AReportName)
    : TADIListsStandardMDIForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Namelist - Labels"));
    QWidget* filters = Criteria()->FilterPanel()->widget();
    QVBoxLayout* f = Criteria()->Contents(TUsageType::utFilters);
    // Caption above field: the filter panel is narrow.
    const auto addRow = [filters, f](QLabel* ACaption, auto* AField) {
        ACaption->setParent(filters);
        InsertBeforeStretch(f, ACaption);
        InsertBeforeStretch(f, AField);
    };
    ReferenceNumber_Mask = new QLineEdit(filters);
    ReferenceNumber_Mask->setObjectName(S("ReferenceNumber_Mask"));
    ReferenceNumber_Mask->setPlaceholderText(QStringLiteral("(no1,no2,no3)"));
    ReferenceNumber_Mask->setToolTip(QStringLiteral("(no1,no2,no3)"));
    ReferenceNumber_Mask->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), ReferenceNumber_Mask));
    // A reservation looked up by number is found whatever its status.
    connect(ReferenceNumber_Mask, &QLineEdit::textEdited, this, [this](const QString& AText) {
        if (!AText.isEmpty())
            bbtnSelectAllStatusClick(true);
        ReferenceNumber_Mask->setFocus();
    });
    connect(ReferenceNumber_Mask, &QLineEdit::returnPressed, this, [this] { Preview(); });
    addRow(new QLabel(tr("Reference no.")), ReferenceNumber_Mask);

    auto* product = new QHBoxLayout;
    edProductName = new QLineEdit(filters);
    edProductName->setObjectName(S("edProductName"));
    product->addWidget(edProductName);
    btnSearchProduct = AddCriteriaButton(filters, product, "btnSearchProduct", tr("Search"));
    connect(btnSearchProduct, &QPushButton::clicked, this, [this] { SearchForProduct(); });
    addRow(new QLabel(tr("Product")), product);

    auto* rooms = new QHBoxLayout;
    meRoomsFrom = new QLineEdit(filters);
    meRoomsFrom->setObjectName(S("meRoomsFrom"));
    meRoomsFrom->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), meRoomsFrom));
    meRoomsTo = new QLineEdit(filters);
    meRoomsTo->setObjectName(S("meRoomsTo"));
    meRoomsTo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), meRoomsTo));
    rooms->addWidget(meRoomsFrom);
    rooms->addWidget(new QLabel(QStringLiteral("-"), filters));
    rooms->addWidget(meRoomsTo);
    lblRooms = new QLabel(tr("Size (rooms)"), filters);
    lblRooms->setObjectName(S("lblRooms"));
    addRow(lblRooms, rooms);

    QWidget* display = Criteria()->DisplayPanel()->widget();
    QVBoxLayout* d = Criteria()->Contents(TUsageType::utDisplay);
    cbOneGuestReservations = new QCheckBox(tr("Include one guest reservations"), display);
    cbOneGuestReservations->setObjectName(S("cbOneGuestReservations"));
    InsertBeforeStretch(d, cbOneGuestReservations);
    cbShowAddress = new QCheckBox(tr("Address"), display);
    cbShowAddress->setObjectName(S("cbShowAddress"));
    cbShowAddress->setChecked(true);
    InsertBeforeStretch(d, cbShowAddress);
    auto* sizes = new QWidget(display);
    sizes->setObjectName(S("pnlLabelSize"));
    auto* s = new QVBoxLayout(sizes);
    s->setContentsMargins(0, 0, 0, 0);
    const std::pair<QRadioButton**, std::pair<const char*, QString>> toggles[] = {
        {&rb635, {"rb635", tr("38,1 X 63,5 mm")}},
        {&rb42, {"rb42", tr("42 X 70 mm")}},
        {&rb3780, {"rb3780", tr("37 X 80 mm")}},
        {&rbCustom, {"rbCustom", tr("Custom")}}};
    for (const auto& [toggle, what] : toggles) {
        *toggle = new QRadioButton(what.second, sizes);
        (*toggle)->setObjectName(S(what.first));
        s->addWidget(*toggle);
    }
    rb42->setChecked(true);
    InsertBeforeStretch(d, sizes);
    sbPagePerDay->setText(tr("Page per day"));
    for (QWidget* w : std::initializer_list<QWidget*>{cbReceptionNote, cbArrangementNotes, cbSalesNotes, cbCalcWithVATFactor})
        w->hide();
    rbtn_Sort_GrpAlpha->hide();

    QueryReservations = std::make_unique<TMemQueryTable>();
    pplReservations = std::make_unique<TppDBPipeline>(QueryReservations.get(), S("pplReservations"));
    pplTemplates = std::make_unique<TppDBPipeline>(nullptr, S("pplTemplates"));
    BuildLayouts();
}

TLabelsForArrivalsForm::~TLabelsForArrivalsForm()
{
    for (TppReport* r : {ppReportLabels.get(), ppReport1.get(), ppReport3780.get(), ppReportLabelsCustom.get()})
        Owners().remove(r);
    pplTemplates->SetDataSet(nullptr);
    pplReservations->SetDataSet(nullptr);
}

void TLabelsForArrivalsForm::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    meRoomsFrom->setText(QString::number(THotelSetupTX::SettingInt(TSetting::hsDefineGroupsInt, RoomListReportParts::LoginHotel())));
    meRoomsTo->setText(QStringLiteral("0"));
    FTemplateFX = std::make_unique<TTemplateFX>();
    FTemplateFX->WhereSQL().Add(
        QStringLiteral("AND TemplateGroup = %1 AND TemplateType = %2").arg(LabelTemplateGroup).arg(LabelTemplateType));
    FTemplateFX->Client()->Open();
    FMultipleTemplates = FTemplateFX->Client()->RecordCount() > 1;
    rbCustom->setVisible(!FTemplateFX->Client()->IsEmpty());
}

void TLabelsForArrivalsForm::showEvent(QShowEvent* AEvent)
{
    TADIListsStandardMDIForm_W10::showEvent(AEvent);
    bbtnDefaultStatusClick();
}

bool TLabelsForArrivalsForm::event(QEvent* AEvent)
{
    const bool result = TADIListsStandardMDIForm_W10::event(AEvent);
    if (AEvent->type() == QEvent::WindowActivate)
        ReferenceNumber_Mask->setFocus();
    return result;
}

void TLabelsForArrivalsForm::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    meRoomsFrom->setText(QString::number(THotelSetupTX::SettingInt(TSetting::hsDefineGroupsInt, RoomListReportParts::LoginHotel())));
    meRoomsTo->setText(QStringLiteral("0"));
    ReferenceNumber_Mask->clear();
    rb42->setChecked(true);
    cbShowAddress->setChecked(true);
    edProductName->clear();
}

void TLabelsForArrivalsForm::bbtnDefaultStatusClick()
{
    for (QCheckBox* c : {cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ, cbInHouse, cbOutOfHouse})
        c->setChecked(true);
    cbXCancelled->setChecked(false);
    cbNoShow->setChecked(false);
}

void TLabelsForArrivalsForm::SetFromDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetFromDate(AValue);
    lblFrom->setText(DateToStr(FromDate()));
    ListStatusModes::ApplyComingOrCame(*this);
}

void TLabelsForArrivalsForm::SetToDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetToDate(AValue);
    lblTo->setText(DateToStr(ToDate()));
}

void TLabelsForArrivalsForm::SetProductNames(const QString& AValue) { edProductName->setText(AValue); }

void TLabelsForArrivalsForm::SetCriteria()
{
    TMemQueryTable& list = *QueryReservations;
    TListCriteria& c = list.Criteria;
    list.Close();
    const QString references = ReportFormParts::WholeNumbers(ReferenceNumber_Mask->text());
    if (!references.isEmpty()) {
        c.FromDate = TDateTime(AllDaysFrom);
        c.ToDate = TDateTime(AllDaysTo);
    } else {
        c.FromDate = FromDate();
        c.ToDate = ToDate();
    }
    c.SetArrivalTime(meArrivalsBefore->text());
    list.NameCriteria.ShowWithOutNameList = cbOneGuestReservations->isChecked();
    c.QueryType = TQueryType::qtArrivalDate;
    c.BookingType = TBookingType::btRooms;
    c.IncludeNotes = cbReceptionNote->isChecked() || cbArrangementNotes->isChecked() || cbSalesNotes->isChecked();
    ReportFormParts::TypesIntoCriteria(*this, c);
    list.RoomCriteria.MinNrOfRooms = 0;
    list.RoomCriteria.IncludeGroupSeperator = rbtn_Sort_GrpAlpha->isChecked();
    ReportFormParts::StatusIntoCriteria(*this, c);
    c.PagePerDay = sbPagePerDay->isChecked();
    c.HotelNumbers = CheckedHotelNumbers();
    list.NameCriteria.MaxRooms = IntOrZero(meRoomsTo->text());
    list.RoomCriteria.MinRooms = IntOrZero(meRoomsFrom->text());
    c.ReferenceNumberStr = references;
    c.Products = TProductFX::GetProductNumbers(edProductName->text());
    c.ShowRoomName = cbShowRoomName->isChecked();
    list.RoomCriteria.ShowPrices = false;
    list.RoomCriteria.IncludeAdditionalResInfo = true;
}

bool TLabelsForArrivalsForm::BuildList()
{
    // A list is read once: each run reads a new one.
    pplReservations->SetDataSet(nullptr);
    QueryReservations = std::make_unique<TMemQueryTable>();
    pplReservations->SetDataSet(QueryReservations.get());
    if (TVelkadoSplash* splash = Splash())
        QueryReservations->Progress = [splash](int APercent) { splash->SetCurrentPosition(APercent); };
    SetCriteria();
    TMemQueryTable& list = *QueryReservations;
    list.DoIt();
    if (list.IsEmpty()) {
        CloseProgress();
        TDialog::MessageDLGCenter(this, tr("No Reservaions arriving to day !"), TMsgDlgType::mtInformation,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return false;
    }
    const bool day = sbPagePerDay->isChecked();
    const QString first = day ? S("ArrivalDate;") : QString();
    QString index;
    if (rbtn_Sort_Alfa->isChecked())
        index = first + S("FullName;ReferenceNumber;GuestNumber");
    else if (rbtn_Sort_GrpAlpha->isChecked())
        index = first + S("Company;ReferenceNumber;TagNumber;NameToPrint;GuestNumber");
    else if (rbtn_Sort_Date->isChecked())
        index = S("ArrivalDate;ArrivalTime;ReferenceNumber");
    else if (rbtn_Sort_Ref->isChecked())
        index = first + S("ReferenceNumber;GuestNumber;RoomNumberSort");
    else if (rbtn_Sort_RoomNumber->isChecked())
        index = day ? S("ArrivalDate;RoomNumberSort;ArrivalDate;ReferenceNumber;GuestNumber") : S("RoomNumberSort;ReferenceNumber;GuestNumber");
    list.SetIndexFieldNames(index);
    list.First();
    return true;
}

TppReport* TLabelsForArrivalsForm::PrepareNew()
{
    TppReport* result = TADIListsStandardMDIForm_W10::PrepareNew();
    const ReportFormParts::TUpdatesHeld held(this);
    ShowProgress(tr("labels"), tr("Drawing labels.... Please wait"));
    const bool any = BuildList();
    QueryReservations->Progress = {};
    if (!any)
        return result;
    fGotReferenceNumber = fGotGuestNumber = -1;
    GetEmailInfo()->Subject = tr("Labels report");
    TppReport* chosen = nullptr;
    if (!rbCustom->isHidden() && rbCustom->isChecked())
        chosen = LoadCustomLayout();
    else if (rb635->isChecked())
        chosen = ppReportLabels.get();
    else if (rb3780->isChecked())
        chosen = ppReport3780.get();
    else
        chosen = ppReport1.get();
    if (chosen)
        chosen->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    CloseProgress();
    return chosen ? chosen : result;
}

TppReport* TLabelsForArrivalsForm::LoadCustomLayout()
{
    TDataSet& templates = *FTemplateFX->Client();
    if (templates.IsEmpty())
        return nullptr;
    templates.SetFiltered(false);
    if (FMultipleTemplates) {
        // Several templates: the one of the first checked hotel, else the one of hotel 0.
        const QString hotel = CheckedHotelNumbers().section(QLatin1Char(','), 0, 0).trimmed();
        templates.SetFilter(S("HotelNumber = ") + QString::number(IntOrZero(hotel)));
        templates.SetFiltered(true);
        if (templates.IsEmpty()) {
            templates.SetFilter(S("HotelNumber = 0"));
            templates.SetFiltered(true);
        }
        // Neither: the first template stands for all.
        if (templates.IsEmpty())
            templates.SetFiltered(false);
    }
    templates.First();
    pplTemplates->SetDataSet(&templates);
    FTemplateHotelUsed = templates.FieldByName(S("HotelNumber"))->AsInteger();
    const QString name = templates.FieldByName(S("Name"))->AsString();
    if (ppReportLabelsCustom)
        Owners().remove(ppReportLabelsCustom.get());
    ppReportLabelsCustom = std::make_unique<TppReport>();
    RegisterOwner(ppReportLabelsCustom.get());
    FTemplateFX->LoadReportLayout(name, *ppReportLabelsCustom, {pplReservations.get(), pplTemplates.get()});
    if (!ppReportLabelsCustom->DataPipeline())
        ppReportLabelsCustom->SetDataPipeline(pplReservations.get());
    return ppReportLabelsCustom.get();
}

void TLabelsForArrivalsForm::RegisterOwner(TppReport* AReport) { Owners().insert(AReport, this); }

TppReport* TLabelsForArrivalsForm::Layout(const QString& AName) const
{
    for (TppReport* r : {ppReportLabels.get(), ppReport1.get(), ppReport3780.get(), ppReportLabelsCustom.get()})
        if (r && r->Name() == AName)
            return r;
    return nullptr;
}

int TLabelsForArrivalsForm::RowInt(const char* AField) const
{
    const TField* f = QueryReservations->FindField(S(AField));
    return f ? f->AsInteger() : 0;
}

QString TLabelsForArrivalsForm::RowText(const char* AField) const
{
    const TField* f = QueryReservations->FindField(S(AField));
    return f ? f->AsString() : QString();
}

QString TLabelsForArrivalsForm::ArrivalText() const { return ShortDate(RowText("ArrivalDate")); }

QString TLabelsForArrivalsForm::DepartureText() const { return QStringLiteral(" - ") + ShortDate(RowText("DepartureDate")); }

QString TLabelsForArrivalsForm::RoomText() const { return RowText("RoomNumber"); }

QString TLabelsForArrivalsForm::ReferenceText()
{
    const int reference = RowInt("ReferenceNumber"), guest = RowInt("GuestNumber");
    if (reference != fGotReferenceNumber || guest != fGotGuestNumber)
        LoadGuestAddress(reference, guest);
    return guest > 1 ? QString::number(reference) + QLatin1Char('/') + QString::number(guest) : QString::number(reference);
}

QString TLabelsForArrivalsForm::Address1Text()
{
    if (!cbShowAddress->isChecked())
        return QString();
    const int reference = RowInt("ReferenceNumber"), guest = RowInt("GuestNumber");
    if (reference != fGotReferenceNumber || guest != fGotGuestNumber)
        LoadGuestAddress(reference, guest);
    return fGotAddress1;
}

QString TLabelsForArrivalsForm::ZipCodeText() const
{
    if (!cbShowAddress->isChecked() || RowInt("ReferenceNumber") != fGotReferenceNumber || RowInt("GuestNumber") != fGotGuestNumber)
        return QString();
    return fGotZipCode;
}

QString TLabelsForArrivalsForm::PaxText() const { return QString::number(StrToIntDef(RowText("Pax").trimmed(), 0)); }

void TLabelsForArrivalsForm::LoadGuestAddress(int AReferenceNumber, int AGuestNumber)
{
    fGotReferenceNumber = AReferenceNumber;
    fGotGuestNumber = AGuestNumber;
    fGotAddress1.clear();
    fGotZipCode.clear();
    TReservationAddressFX address;
    address.SelectCityExtended(AReferenceNumber, AGuestNumber, false, false, false);
    address.Open();
    if (address.IsEmpty())
        return;
    address.First();
    fGotAddress1 = address.FieldByName(S("Address1"))->AsString();
    fGotZipCode = address.FieldByName(S("ZipCode"))->AsString() + QLatin1Char(' ') + address.FieldByName(S("City"))->AsString();
}

// --- the handlers of stored label templates

QStringList TLabelsForArrivalsForm::HandlerNames()
{
    QStringList names;
    for (const char* n : {"Arrival", "Departure", "Room", "Reference", "Address1", "ZipCode", "Pax", "CompleteReference", "ArrivalDayMonth",
                          "DepartureDayMonth", "Nights", "StatusLetter", "TypeLetter", "Deposit", "NameList", "ShortDate", "Title",
                          "TypeCriteria", "StatusCriteria", "HotelName", "SystemInfo", "PageOfPages"})
        names << S(HandlerPrefix) + QLatin1Char('.') + S(n);
    return names;
}

void TLabelsForArrivalsForm::RegisterHandlers()
{
    using TForm = TLabelsForArrivalsForm;
    const auto text = [](const char* AName, std::function<QString(TForm&, const QString&)> AText) {
        TppEventRegistry::Register(S(HandlerPrefix) + QLatin1Char('.') + S(AName), [AText](const TppEventSender& ASender, QString& AValue) {
            if (TForm* form = OwnerOf(ASender))
                AValue = AText(*form, AValue);
        });
    };
    text("Arrival", [](TForm& F, const QString&) { return F.ArrivalText(); });
    text("Departure", [](TForm& F, const QString&) { return F.DepartureText(); });
    text("Room", [](TForm& F, const QString&) { return F.RoomText(); });
    text("Reference", [](TForm& F, const QString&) { return F.ReferenceText(); });
    text("Address1", [](TForm& F, const QString&) { return F.Address1Text(); });
    text("ZipCode", [](TForm& F, const QString&) { return F.ZipCodeText(); });
    text("Pax", [](TForm& F, const QString&) { return F.PaxText(); });
    text("CompleteReference",
         [](TForm& F, const QString&) { return TString::FormatCompleteNumber(F.RowInt("ReferenceNumber"), F.RowInt("GuestNumber")); });
    text("ArrivalDayMonth", [](TForm& F, const QString&) { return DayMonth(F.RowText("ArrivalDate")); });
    text("DepartureDayMonth", [](TForm& F, const QString&) { return DayMonth(F.RowText("DepartureDate")); });
    text("Nights", [](TForm& F, const QString&) {
        const QString a = F.RowText("ArrivalDate"), d = F.RowText("DepartureDate");
        if (a.trimmed().isEmpty() || d.trimmed().isEmpty())
            return QString();
        return QString::number(RoomListReportParts::DayNumber(Date8(d)) - RoomListReportParts::DayNumber(Date8(a)));
    });
    text("StatusLetter",
         [](TForm& F, const QString&) { return RoomListReportParts::StatusLetter(StrToIntDef(F.RowText("BookingStatus").trimmed(), -1)); });
    text("TypeLetter", [](TForm& F, const QString&) {
        return RoomListReportParts::TypeLetter(StrToIntDef(F.RowText("ReservationType").trimmed(), -1)).toUpper();
    });
    text("Deposit", [](TForm&, const QString& AText) { return DepositText(AText); });
    text("NameList", [](TForm& F, const QString&) {
        const TField* f = F.QueryReservations->FindField(S("NameList"));
        return f && f->AsBoolean() ? S("Y") : S("N");
    });
    text("ShortDate", [](TForm&, const QString& AText) { return ShortDate(AText); });
    text("Title", [](TForm& F, const QString&) {
        if (F.sbPagePerDay->isChecked())
            return tr("Arrivals on ") + ShortDate(F.RowText("ArrivalDate"));
        return tr("Arrivals on ") + DateToStr(F.FromDate()) + tr(" to ") + DateToStr(F.ToDate());
    });
    text("TypeCriteria", [](TForm& F, const QString&) { return F.GetTypeText(); });
    text("StatusCriteria", [](TForm& F, const QString&) { return F.GetStatusText(); });
    text("HotelName", [](TForm& F, const QString&) { return GetHotelNameString(F.rcblHotel); });
    text("SystemInfo", [](TForm&, const QString&) { return GetSystemInfoText(); });
    text("PageOfPages", [](TForm& F, const QString&) {
        TppReport& r = *F.ppReportLabels;
        return tr("Page %1 of %2").arg(r.PageNo()).arg(r.PageCount());
    });
}

void TLabelsForArrivalsForm::UnregisterHandlers()
{
    for (const QString& name : HandlerNames())
        TppEventRegistry::Unregister(name);
}
