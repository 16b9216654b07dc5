#include "Units/reports/RegCardFormUnit_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/reporting/LayoutData.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/dataclasses/WareLinkGroupFX.h"
#include "Units/foundation/StringCL.h"
#include "Units/gui/DialogCL.h"
#include "Platform/gui/PropSaveFile.h"
#include "Units/lists/HeadLines.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/output/TemplateFX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/frontoffice_lists/ListStatusModes.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

const char* const KeyWareLinkGroup = "WareLinkGroup";

void InsertBeforeStretch(QVBoxLayout* ALayout, QWidget* AWidget)
{
    ALayout->insertWidget(std::max(0, ALayout->count() - 1), AWidget);
}
void InsertBeforeStretch(QVBoxLayout* ALayout, QLayout* AChild)
{
    ALayout->insertLayout(std::max(0, ALayout->count() - 1), AChild);
}


// The rows stored in the order of the current index, the index dropped.
void KeepIndexOrder(TClientDataSet& AList)
{
    QList<QList<Variant>> rows;
    for (AList.First(); !AList.Eof(); AList.Next()) {
        QList<Variant> values;
        values.reserve(AList.FieldCount());
        for (int i = 0; i < AList.FieldCount(); ++i)
            values << AList.Fields(i)->AsVariant();
        rows << values;
    }
    AList.SetIndexFieldNames(QString());
    AList.EmptyDataSet();
    for (const QList<Variant>& values : rows)
        AList.AppendRecord(values);
}

int IntOrZero(const QString& AText)
{
    bool ok = false;
    const int n = AText.trimmed().toInt(&ok);
    return ok ? n : 0;
}

}   // namespace

const QString TRegCardForm::ShortDateHandler = QStringLiteral("RegistrationCard.ShortDate");

TRegCardForm::TRegCardForm(QWidget* AOwner, const QString& AReportName)
    : TADIListsStandardMDIForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Namelist - Registration card"));
    QWidget* filters = Criteria()->FilterPanel()->widget();
    QVBoxLayout* f = Criteria()->Contents(TUsageType::utFilters);
    // Caption above field: the filter panel is narrow.
    const auto addRow = [filters, f](QLabel* ACaption, auto* AField) {
        ACaption->setParent(filters);
        InsertBeforeStretch(f, ACaption);
        InsertBeforeStretch(f, AField);
    };
    edSerialNumber = new QLineEdit(filters);
    edSerialNumber->setObjectName(S("edSerialNumber"));
    lblSerialNumber = new QLabel(tr("Serial no. (no1,no2,no3)"));
    lblSerialNumber->setObjectName(S("lblSerialNumber"));
    addRow(lblSerialNumber, edSerialNumber);

    ReferenceNumber_Mask = new QLineEdit(filters);
    ReferenceNumber_Mask->setObjectName(S("ReferenceNumber_Mask"));
    AcceptNumberList(ReferenceNumber_Mask);
    addRow(new QLabel(tr("Reference no: (1,2,5-8)")), ReferenceNumber_Mask);
    maskedGuest = new QLineEdit(filters);
    maskedGuest->setObjectName(S("maskedGuest"));
    AcceptNumberList(maskedGuest);
    addRow(new QLabel(tr("Guest")), maskedGuest);
    connect(ReferenceNumber_Mask, &QLineEdit::textEdited, this, [this] {
        ReferenceChanged();
        ReferenceNumber_Mask->setFocus();
    });
    // Typing a guest number leaves the focus where the user types.
    connect(maskedGuest, &QLineEdit::textEdited, this, [this] { ReferenceChanged(); });
    connect(ReferenceNumber_Mask, &QLineEdit::textChanged, this, [this] {
        const QString text = ReferenceNumber_Mask->text();
        cbShowAllFromRes->setEnabled(!text.isEmpty());
        // Several references: a guest number would name no one.
        const bool several = text.contains(QLatin1Char(','));
        if (several)
            maskedGuest->clear();
        maskedGuest->setEnabled(!several && !cbHallRegCard->isChecked());
    });
    connect(ReferenceNumber_Mask, &QLineEdit::returnPressed, this, [this] { Preview(); });
    connect(maskedGuest, &QLineEdit::returnPressed, this, [this] { Preview(); });

    auto* rooms = new QHBoxLayout;
    edRoomsFrom = new QLineEdit(filters);
    edRoomsFrom->setObjectName(S("edRoomsFrom"));
    edRoomsFrom->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), edRoomsFrom));
    edRoomsTo = new QLineEdit(filters);
    edRoomsTo->setObjectName(S("edRoomsTo"));
    edRoomsTo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edRoomsTo));
    rooms->addWidget(edRoomsFrom);
    rooms->addWidget(new QLabel(QStringLiteral("-"), filters));
    rooms->addWidget(edRoomsTo);
    lblRooms = new QLabel(tr("Size (rooms)"));
    lblRooms->setObjectName(S("lblRooms"));
    addRow(lblRooms, rooms);

    cbWareLinkGroup = new QComboBox(filters);
    cbWareLinkGroup->setObjectName(S("cbWareLinkGroup"));
    lblWareLinkGroup = new QLabel(tr("Ware link group"));
    lblWareLinkGroup->setObjectName(S("lblWareLinkGroup"));
    addRow(lblWareLinkGroup, cbWareLinkGroup);

    QWidget* display = Criteria()->DisplayPanel()->widget();
    QVBoxLayout* d = Criteria()->Contents(TUsageType::utDisplay);
    const auto toggle = [display, d](const char* AName, const QString& ACaption) {
        auto* c = new QCheckBox(ACaption, display);
        c->setObjectName(S(AName));
        InsertBeforeStretch(d, c);
        return c;
    };
    cbShowPrices = toggle("cbShowPrices", tr("Price"));
    cbShowPrices->setChecked(true);
    cbShowAllFromRes = toggle("cbShowAllFromRes", tr("All from selected res."));
    cbShowAllFromRes->setEnabled(false);
    cbPrintBlanks = toggle("cbPrintBlanks", tr("Print blank registration cards"));
    auto* blanks = new QHBoxLayout;
    blanks->addWidget(new QLabel(tr("Number of copies"), display));
    spedNumberOfBlanks = new QSpinBox(display);
    spedNumberOfBlanks->setObjectName(S("spedNumberOfBlanks"));
    spedNumberOfBlanks->setRange(MinBlanks, MaxBlanks);
    spedNumberOfBlanks->setValue(MinBlanks);
    blanks->addWidget(spedNumberOfBlanks);
    InsertBeforeStretch(d, blanks);
    cbHallRegCard = toggle("cbHallRegCard", tr("Hall"));
    cbOnlyPlenum = toggle("cbOnlyPlenum", tr("Only plenum"));
    connect(cbHallRegCard, &QCheckBox::toggled, this, [this] { HallToggled(); });
    cbShowRoomName->setText(tr("Room name instead of number"));
    cbShowRoomName->show();
    meArrivalsBefore->show();
    for (QWidget* w : std::initializer_list<QWidget*>{cbReceptionNote, cbArrangementNotes, cbSalesNotes, cbCalcWithVATFactor, sbPagePerDay,
                                                      rbtn_Sort_GrpAlpha})
        w->hide();

    QueryReservations = std::make_unique<TMemQueryTable>();
    pplReservations = std::make_unique<TppDBPipeline>(QueryReservations.get(), S("lReservations"));
    ppDBPipelineRegCardHall = std::make_unique<TppDBPipeline>(QueryReservations.get(), S("PipelineRegCardHall"));
    TemplateDBPiperline = std::make_unique<TppDBPipeline>(nullptr, S("TemplateDBPiperline"));
    BuildDefaultLayout();
}

TRegCardForm::~TRegCardForm()
{
    TemplateDBPiperline->SetDataSet(nullptr);
    ppDBPipelineRegCardHall->SetDataSet(nullptr);
    pplReservations->SetDataSet(nullptr);
}

void TRegCardForm::RegisterHandlers()
{
    TppEventRegistry::Register(ShortDateHandler, TppEventRegistry::TGetText([](const TppEventSender&, QString& AValue) {
                                   const QString day = AValue.trimmed();
                                   AValue = day.isEmpty() ? QString() : DateToStr(TString::ToDateTime(day));
                               }));
}

void TRegCardForm::UnregisterHandlers() { TppEventRegistry::Unregister(ShortDateHandler); }

void TRegCardForm::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    FTemplateFX = std::make_unique<TTemplateFX>();
    OpenTemplates();
    edRoomsFrom->setText(QString::number(THotelSetupTX::SettingInt(TSetting::hsDefineGroupsInt, RoomListReportParts::LoginHotel())));
    const bool grouping = THotelSetupTX::SettingBool(TSetting::hsEnableGroupingOfReservations);
    edSerialNumber->setVisible(grouping);
    lblSerialNumber->setVisible(grouping);
    // Hall cards are offered where halls are booked and a hall card design is stored.
    bool hallTemplate = false;
    {
        TTemplateFX hall;
        hall.WhereSQL().Add(QStringLiteral("AND TemplateGroup = %1 AND TemplateType = %2").arg(RegCardTemplateGroup).arg(HallCardTemplateType));
        hall.Client()->Open();
        hallTemplate = !hall.Client()->IsEmpty();
    }
    const bool hall = !THotelSetupTX::SettingBool(TSetting::hsHallDisabling) && hallTemplate;
    for (QWidget* w : std::initializer_list<QWidget*>{cbHallRegCard, cbOnlyPlenum, cbWareLinkGroup, lblWareLinkGroup})
        w->setVisible(hall);
    if (hall) {
        cbHallRegCard->setChecked(THotelSetupTX::SettingBool(TSetting::hsRoomDisabling));
        FillWareLinkGroups();
    }
    HallToggled();
    // Several templates: the card of one hotel at a time, so a click keeps only that hotel.
    auto previous = rcblHotel->OnClickCheck;
    rcblHotel->OnClickCheck = [this, previous](TCheckListBox& ASender, int AIndex) {
        if (FMultipleTemplates && AIndex >= 0) {
            for (int i = 0; i < ASender.Count(); ++i)
                ASender.SetChecked(i, i == AIndex);
        }
        if (previous)
            previous(ASender, AIndex);
    };
}

void TRegCardForm::FillWareLinkGroups()
{
    cbWareLinkGroup->clear();
    cbWareLinkGroup->addItem(tr("<None>"), 0);
    TWareLinkGroupFX* groups = TWareLinkGroupFX::Shared();
    TDataSet& rows = *groups->Client();
    for (rows.First(); !rows.Eof(); rows.Next())
        cbWareLinkGroup->addItem(rows.FieldByName(S("Name"))->AsString(), rows.FieldByName(S("Id"))->AsInteger());
    cbWareLinkGroup->setCurrentIndex(0);
}

int TRegCardForm::ChosenWareLinkGroup() const
{
    return cbWareLinkGroup->currentIndex() > 0 ? cbWareLinkGroup->currentData().toInt() : 0;
}

void TRegCardForm::OpenTemplates()
{
    TDataSet& templates = *FTemplateFX->Client();
    templates.SetFiltered(false);
    templates.Close();
    FTemplateFX->WhereSQL().Clear();
    FTemplateFX->WhereSQL().Add(QStringLiteral("AND TemplateGroup = %1 AND TemplateType = %2")
                                    .arg(RegCardTemplateGroup)
                                    .arg(HallCards() ? HallCardTemplateType : RoomCardTemplateType));
    templates.Open();
    FMultipleTemplates = templates.RecordCount() > 1;
}

bool TRegCardForm::HallCards() const { return !cbHallRegCard->isHidden() && cbHallRegCard->isChecked(); }

void TRegCardForm::HallToggled()
{
    const bool hall = cbHallRegCard->isChecked();
    cbOnlyPlenum->setEnabled(hall);
    cbWareLinkGroup->setEnabled(cbOnlyPlenum->isEnabled());
    lblWareLinkGroup->setEnabled(cbOnlyPlenum->isEnabled());
    maskedGuest->setEnabled(!hall && !ReferenceNumber_Mask->text().contains(QLatin1Char(',')));
    for (QWidget* w : std::initializer_list<QWidget*>{edRoomsFrom, edRoomsTo, lblRooms, cbShowRoomName})
        w->setEnabled(!hall);
    pnlHallCriteria->setVisible(HallCards());
}

void TRegCardForm::ReferenceChanged()
{
    // A booking looked up by number is found whatever its status.
    if (!ReferenceNumber_Mask->text().isEmpty())
        bbtnSelectAllStatusClick(true);
}

void TRegCardForm::showEvent(QShowEvent* AEvent)
{
    TADIListsStandardMDIForm_W10::showEvent(AEvent);
    bbtnDefaultStatusClick();
}

bool TRegCardForm::event(QEvent* AEvent)
{
    const bool result = TADIListsStandardMDIForm_W10::event(AEvent);
    if (AEvent->type() == QEvent::WindowActivate)
        ReferenceNumber_Mask->setFocus();
    return result;
}

void TRegCardForm::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    ReferenceNumber_Mask->clear();
    maskedGuest->clear();
    edRoomsFrom->setText(QString::number(THotelSetupTX::SettingInt(TSetting::hsDefineGroupsInt, RoomListReportParts::LoginHotel())));
    edRoomsTo->clear();
    cbShowPrices->setChecked(true);
    cbShowRoomName->setChecked(false);
    cbPrintBlanks->setChecked(false);
    spedNumberOfBlanks->setValue(MinBlanks);
    edSerialNumber->clear();
    if (!cbHallRegCard->isHidden()) {
        cbHallRegCard->setChecked(THotelSetupTX::SettingBool(TSetting::hsRoomDisabling));
        cbOnlyPlenum->setChecked(false);
        cbWareLinkGroup->setCurrentIndex(0);
    }
}

void TRegCardForm::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1SaveProperties(AFile, AKey);
    if (ChosenWareLinkGroup() > 0)
        AFile.WriteInteger(AKey, S(KeyWareLinkGroup), ChosenWareLinkGroup());
}

void TRegCardForm::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1ReadProperties(AFile, AKey);
    if (!AFile.SectionExists(AKey))
        return;
    const int stored = AFile.ReadInteger(AKey, S(KeyWareLinkGroup), 0);
    const int index = cbWareLinkGroup->findData(stored);
    if (stored > 0 && index > 0)
        cbWareLinkGroup->setCurrentIndex(index);
}

void TRegCardForm::SetFromDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetFromDate(AValue);
    lblFrom->setText(DateToStr(FromDate()));
    ListStatusModes::ApplyComingOrCame(*this);
}

void TRegCardForm::SetToDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetToDate(AValue);
    lblTo->setText(DateToStr(ToDate()));
}

void TRegCardForm::SetHotelNumberCSV(const QString& AValue) { TADIListsStandardMDIForm_W10::SetHotelNumberCSV(AValue); }

void TRegCardForm::SetRoomCriteria()
{
    TMemQueryTable& list = *QueryReservations;
    TListCriteria& c = list.Criteria;
    list.Close();
    const QString references = ReportFormParts::WholeNumbers(ReferenceNumber_Mask->text());
    if (!references.isEmpty() && cbShowAllFromRes->isChecked()) {
        c.FromDate = TDateTime(AllDaysFrom);
        c.ToDate = TDateTime(AllDaysTo);
    } else {
        c.FromDate = FromDate();
        c.ToDate = ToDate();
    }
    c.SetArrivalTime(meArrivalsBefore->text());
    list.NameCriteria.ShowWithOutNameList = true;
    c.CustomerNumbers.clear();
    c.Products.clear();
    c.QueryType = TQueryType::qtArrivalDate;
    c.BookingType = TBookingType::btRooms;
    c.IncludeNotes = true;
    ReportFormParts::TypesIntoCriteria(*this, c);
    ReportFormParts::StatusIntoCriteria(*this, c);
    list.RoomCriteria.MinNrOfRooms = 0;
    list.RoomCriteria.IncludeGroupSeperator = rbtn_Sort_GrpAlpha->isChecked();
    c.PagePerDay = sbPagePerDay->isChecked();
    c.HotelNumbers = CheckedHotelNumbers();
    list.NameCriteria.MaxRooms = IntOrZero(edRoomsTo->text());
    list.RoomCriteria.MinRooms = IntOrZero(edRoomsFrom->text());
    c.ReferenceNumberStr = references;
    c.GuestNumberCSV = ReportFormParts::WholeNumbers(maskedGuest->text());
    list.RoomCriteria.IncludeAdditionalResInfo = true;
    list.RoomCriteria.ShowPrices = cbShowPrices->isChecked();
    c.ShowRoomName = cbShowRoomName->isChecked();
    list.RoomCriteria.IncludeDayReservations = true;
    list.RoomCriteria.IncludeKVXInfo = THotelSetupTX::SettingBool(TSetting::hsIsNorvanto);
    // The blank cards follow the guests' (BuildList appends them): the list's own blank
    // count would select no guest at all.
    list.RoomCriteria.NumberOfBlankRegistrationCards = 0;
    c.SerialNumbers = edSerialNumber->text();
}

void TRegCardForm::SetHallCriteria()
{
    TMemQueryTable& list = *QueryReservations;
    TListCriteria& c = list.Criteria;
    THallListCriteria& h = list.HallCriteria;
    c.HotelNumbers = CheckedHotelNumbers();
    list.Close();
    c.QueryType = TQueryType::qtInHouse;
    c.BookingType = TBookingType::btHalls;
    c.FromDate = FromDate();
    c.ToDate = ToDate();
    const TDateTime starts = THotelSetupTX::SettingTime(TSetting::hsArr24HoursStarts);
    c.DateStart = TDateTime(starts.Value() - std::floor(starts.Value()));
    c.PagePerDay = false;
    h.FilterHallTypes = editHallType->text().trimmed();
    h.SetFilterHallNumbers(editHallNumber->text().trimmed());
    c.CustomerNumbers.clear();
    c.Products.clear();
    ReportFormParts::TypesIntoCriteria(*this, c);
    ReportFormParts::StatusIntoCriteria(*this, c);
    c.IncludeNotes = cbReceptionNote->isChecked() || cbArrangementNotes->isChecked() || cbSalesNotes->isChecked();
    c.ReferenceNumberStr = ReportFormParts::WholeNumbers(ReferenceNumber_Mask->text());
    h.ShowTotalPriceFromRes = cbShowPrices->isChecked();
    list.RoomCriteria.ShowPrices = cbShowPrices->isChecked();
    c.VATFactor = cbCalcWithVATFactor->isChecked() ? VATFactor() : 1;
    h.OnlyPlenum = cbOnlyPlenum->isChecked();
    if (ChosenWareLinkGroup() > 0) {
        if (!FWareLinkGroupTimeSL)
            FWareLinkGroupTimeSL = std::make_unique<TStringList>();
        FWareLinkGroupTimeSL->Clear();
        FWareLinkGroupTimeSL->Add(QString::number(ChosenWareLinkGroup()));
    } else if (FWareLinkGroupTimeSL) {
        FWareLinkGroupTimeSL->Clear();
    }
    h.ShowTimeForWareLinkSL = FWareLinkGroupTimeSL.get();
}

void TRegCardForm::LeaveOutHeadsOfNamedGuests(TMemQueryTable& AList)
{
    // A card per guest: the named guests of a room line are its persons, so the line's head
    // row prints no card of its own.
    if (!AList.Active())
        return;
    const THeadLines heads(AList, S("ArrivalDate"));
    for (AList.First(); !AList.Eof();)
        if (heads.NamedByGuests())
            AList.Delete();
        else
            AList.Next();
}

bool TRegCardForm::BuildList()
{
    // A list is read once: each run reads a new one.
    pplReservations->SetDataSet(nullptr);
    ppDBPipelineRegCardHall->SetDataSet(nullptr);
    QueryReservations = std::make_unique<TMemQueryTable>();
    pplReservations->SetDataSet(QueryReservations.get());
    ppDBPipelineRegCardHall->SetDataSet(QueryReservations.get());
    if (TVelkadoSplash* splash = Splash())
        QueryReservations->Progress = [splash](int APercent) { splash->SetCurrentPosition(APercent); };
    if (HallCards())
        SetHallCriteria();
    else
        SetRoomCriteria();
    TMemQueryTable& list = *QueryReservations;
    list.DoIt();
    QueryReservations->Progress = {};
    if (!HallCards())
        LeaveOutHeadsOfNamedGuests(list);
    if (!list.AnyData() || list.IsEmpty()) {
        CloseProgress();
        TDialog::MessageDLGCenter(this, tr("No Reservations arriving today!"), TMsgDlgType::mtWarning, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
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
    // The hall list has no room sort column: its cards sort on the fields it has.
    QStringList fields = index.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    fields.erase(std::remove_if(fields.begin(), fields.end(), [&list](const QString& AField) { return !list.FindField(AField); }),
                 fields.end());
    if (!fields.isEmpty())
        list.SetIndexFieldNames(fields.join(QLatin1Char(';')));
    if (cbPrintBlanks->isChecked()) {
        // Empty keys sort first: the guests' order is made the stored one so that the blank
        // cards follow the guests' cards.
        KeepIndexOrder(list);
        for (int i = 0; i < spedNumberOfBlanks->value(); ++i) {
            list.Append();
            list.Post();
        }
    }
    list.First();
    return true;
}

TppReport* TRegCardForm::PrepareNew()
{
    TppReport* result = TADIListsStandardMDIForm_W10::PrepareNew();
    const ReportFormParts::TUpdatesHeld held(this);
    ShowProgress(tr("registration card"), tr("Drawing registration card.... Please wait"));
    if (!BuildList())
        return result;
    OpenTemplates();
    if (FTemplateFX->Client()->IsEmpty()) {
        CloseProgress();
        TDialog::MessageDLGCenter(this, tr("Registration card template does not exists"), TMsgDlgType::mtWarning,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return result;
    }
    TppReport* card = LoadCardLayout();
    GetEmailInfo()->Subject = tr("Regitration card report");
    card->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    CloseProgress();
    return card;
}

TppReport* TRegCardForm::LoadCardLayout()
{
    TDataSet& templates = *FTemplateFX->Client();
    if (FMultipleTemplates) {
        // Several templates: the one of the checked hotel, else the one of every hotel.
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
    TemplateDBPiperline->SetDataSet(&templates);
    FTemplateHotelUsed = templates.FieldByName(S("HotelNumber"))->AsInteger();
    const QString name = templates.FieldByName(S("Name"))->AsString();
    TppDBPipeline* pipeline = HallCards() ? ppDBPipelineRegCardHall.get() : pplReservations.get();
    ppReportRegCard = std::make_unique<TppReport>();
    FTemplateFX->LoadReportLayout(name, *ppReportRegCard, {pipeline, TemplateDBPiperline.get()});
    // The chosen list is what the cards print, whichever pipeline the design named.
    ppReportRegCard->SetDataPipeline(pipeline);
    return ppReportRegCard.get();
}
