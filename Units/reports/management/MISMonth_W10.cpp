#include "Units/reports/management/MISMonth_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/availability/AvailabilityComponent.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/HotelSelect.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportCriteriaPanels.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reservations/SegmentFX.h"
#include "Units/settings/HotelHeader.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"
#include "Units/statistics/MISReportTL.h"
#include "Units/statistics/MISTableFX.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace {

const QString KeySegment = QStringLiteral("Segment");
constexpr int ProgressMaximum = 100;
constexpr int MonthsBack = -12;
constexpr int LabelSize = 50;
// The value type the report reads: rooms.
const QString RoomsValueType = QString::number(static_cast<int>(TMISValueType::mvtRooms));
// The rows never printed: the same-date rows of room and guest nights and all OOO rows.
constexpr int HiddenRows[] = {4, 7, 9, 10, 11};

const QString FieldType = QStringLiteral("FieldType");
const QString FieldTypeText = QStringLiteral("FieldTypeText");
const QString SortOrder = QStringLiteral("SortOrder");
const QString SegmentSortNumber = QStringLiteral("SegmentSortNumber");
const QString SegmentNumber = QStringLiteral("SegmentNumber");
const QString Total = QStringLiteral("Total");
QString MonthField(int AMonth) { return QStringLiteral("Month%1").arg(AMonth); }

// The result column of each figure and whether it counts whole numbers.
struct TFigureDef {
    const char* Label;
    const char* Column;
    bool Integer;
};
constexpr TFigureDef Figures[TMISMonth::FigureCount] = {
    {"Turnover", "Turnover", false},         {"Room nights", "SoldRooms", true}, {"Guest nights", "Pax", true},
    {"OOO", "OOO", true},                    {"Turnover Guest night", "TurnoverPerPax", false},
    {"Capacity", "Capacity", true},          {"RevPar", "RevPar", false},        {"ADR", "ADR", false},
};

// The first day of ADay's month and the last day of the twelfth month from it.
TDateTime FirstOfMonth(TDateTime ADay)
{
    const QDate d = QDateFromDateTime(ADay);
    return DateTimeFromQDate(QDate(d.year(), d.month(), 1));
}
TDateTime YearEnd(TDateTime AStart) { return DateTimeFromQDate(QDateFromDateTime(AStart).addMonths(TMISMonth::Months).addDays(-1)); }

// Values are kept as currency: four decimals.
double AsCurrency(double AValue) { return double(Currency(AValue)); }

}   // namespace

int TMISMonth::RowOf(TFigure AFigure, TPeriodKind APeriod)
{
    // Row 3k is the current period, 3k+1 the same date last period, 3k+2 the last period.
    return int(AFigure) * RowsPerFigure + int(APeriod);
}

void TMISMonth::CreateControls()
{
    TReportCriteriaPanels* c = Criteria();
    for (const TUsageType page : {TUsageType::utStatus, TUsageType::utSortBy})
        c->MenuButton(page)->hide();
    c->StatusPanel()->hide();
    c->SortByPanel()->hide();

    // Filter: the hotels and the segments.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    AddHotelCriteria(filters, f).Into(HotelPanel, rcblHotel, btnHotelsAll, btnHotelsNone);
    connect(btnHotelsAll, &QPushButton::clicked, this, [this] { btnHotelsAllClick(true); });
    connect(btnHotelsNone, &QPushButton::clicked, this, [this] { btnHotelsAllClick(false); });
    const ReportFormParts::TCodeCheckList segments = ReportFormParts::AddCodeCheckListParts(filters, f, "pnlSegment", "cbSegment");
    pnlSegment = segments.Panel;
    lblSegment = segments.Label;
    btnSegmentAll = segments.All;
    btnSegmentNone = segments.None;
    cbSegment = segments.List;
    f->addStretch();

    // Display: what the figures include, the room toggles and the base date.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    cbVat = AddCriteriaCheckBox(display, d, "cbVat", tr("Inclusive VAT"));
    cbPackage = AddCriteriaCheckBox(display, d, "cbPackage", tr("Inclusive package"));
    cbPackage->setChecked(true);
    cbIncludeAllotment = AddCriteriaCheckBox(display, d, "cbIncludeAllotment", tr("Include allotment"));
    cbShowRooms = AddCriteriaCheckBox(display, d, "cbShowRooms", tr("Show rooms"));
    cbShowBeds = AddCriteriaCheckBox(display, d, "cbShowBeds", tr("Show beds"));
    cbShowRooms->setChecked(true);
    cbShowBeds->setChecked(true);
    connect(cbShowRooms, &QCheckBox::clicked, this, [this] { cbShowRoomsClick(); });
    connect(cbShowBeds, &QCheckBox::clicked, this, [this] { cbShowRoomsClick(); });
    cbIncludeOccupied = AddCriteriaCheckBox(display, d, "cbIncludeOccupied", tr("Occupied in sold"));
    cbIncludeOccupied->setToolTip(tr("Include occupied in sold"));
    auto* baseDate = new QWidget(display);
    baseDate->setObjectName(QStringLiteral("gbBaseDate"));
    auto* b = new QHBoxLayout(baseDate);
    b->setContentsMargins(0, 0, 0, 0);
    b->addWidget(new QLabel(tr("Base Date:"), baseDate));
    cbUseBaseDate = new QCheckBox(tr("Use base date"), baseDate);
    cbUseBaseDate->setObjectName(QStringLiteral("cbUseBaseDate"));
    b->addWidget(cbUseBaseDate);
    dtpBaseDate = new QDateEdit(baseDate);
    dtpBaseDate->setObjectName(QStringLiteral("dtpBaseDate"));
    dtpBaseDate->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    dtpBaseDate->setCalendarPopup(true);
    b->addWidget(dtpBaseDate);
    b->addStretch();
    d->addWidget(baseDate);
    cbIncludeCorrections = AddCriteriaCheckBox(display, d, "cbIncludeCorrections", tr("Inclusive corrections"));
    d->addStretch();

    // Period: the run date, the ADR toggle and the information on when MIS is calculated.
    QFormLayout* p = AddPeriodLabels(tr("Run date"), QString(), lblSelectedFrom, lblFrom);
    lblSelectedFrom->setObjectName(QStringLiteral("lblSelectedFrom"));
    lblFrom->setObjectName(QStringLiteral("lblFrom"));
    lblFrom->setToolTip(tr("Owner from date"));
    cbADR = new QCheckBox(tr("ADR"), c->PeriodPanel()->widget());
    cbADR->setObjectName(QStringLiteral("cbADR"));
    p->addRow(cbADR);
    connect(cbADR, &QCheckBox::clicked, this, [this] { cbADRClick(); });
    lblPeriodInfo = new QLabel(c->PeriodPanel()->widget());
    lblPeriodInfo->setObjectName(QStringLiteral("lblPeriodInfo"));
    lblPeriodInfo->setTextFormat(Qt::RichText);
    lblPeriodInfo->setWordWrap(true);
    lblPeriodInfo->setText(
        tr("Please note that MIS is calculated once a day in the Night Audit. Reservations created today is not included in "
           "report.<br>Reservations that is cancelled today is included.<br>If a reservation is modified today, then the "
           "change is not included.<br><br>You can recalculate MIS in the Marketing module by pressing the Recalculate "
           "button, select \"Recalculate MIS\" and then select \"Only changed\".") +
        tr("<br><br><b>ADR and RevPar</b><br>Please note that if \"ADR - Same date last period\" or \"RevPar - Same date last "
           "period\" is empty then data is not available.<br><br>When data is available, then the ADR/RevPar will show."));
    lblPeriodInfo->hide();
    c->Contents(TUsageType::utPeriod)->addWidget(lblPeriodInfo);
    c->Contents(TUsageType::utPeriod)->addStretch();
    ConnectMenuButtons({TUsageType::utAll, TUsageType::utFilters, TUsageType::utStatus, TUsageType::utDisplay, TUsageType::utSortBy,
                        TUsageType::utPeriod});
}

void TMISMonth::ShowPanelsForMenuButton(TUsageType AUsage, QLabel* AImage)
{
    // The text first: the panels are fitted to what they show.
    lblPeriodInfo->setVisible(AUsage == TUsageType::utPeriod);
    TStandardReportModulForm_W10::ShowPanelsForMenuButton(AUsage, AImage);
}

void TMISMonth::Creating()
{
    TStandardReportModulForm_W10::Creating();
    FEnableRoomInRoom = rcblHotel->Controller()->RoomInRoomEnabled();
    const TDateTime today = DateOf(THotelSetupTX::SystemDateGet());
    SetFromDate(today);
    SetToDate(today);
    lblSegment->setText(THeader::GetSegmentHeader(false));
    FillSegments();
    SetHotelList(rcblHotel);
    TickHandedHotelsIn(rcblHotel);
    HotelPanel->setVisible(!rcblHotel->isHidden());
    rcblHotel->OnClickCheck = [this](TCheckListBox&, int) { rcblHotelClickCheck(); };
    rcblHotelClickCheck();
    cbIncludeAllotment->setChecked(THotelSetupTX::SettingBool(TSetting::hsVacantRoomsInclAllotment, 0));
    // The base date can never be later than yesterday.
    const QDate yesterday = QDateFromDateTime(today).addDays(-1);
    dtpBaseDate->setMaximumDate(yesterday);
    dtpBaseDate->setDate(yesterday);
}

void TMISMonth::FillSegments()
{
    // The list is sorted by the segments' texts, all unchecked.
    ReportFormParts::FillCodeCheckList(*cbSegment, *TSegmentFX::Shared()->Client(), QStringLiteral("Number"), QStringLiteral("Text"), true);
}

void TMISMonth::SetFormComponents()
{
    TStandardReportModulForm_W10::SetFormComponents();
    btnSegmentAllClick(false);
    cbVat->setChecked(true);
    cbPackage->setChecked(false);
    cbIncludeAllotment->setChecked(THotelSetupTX::SettingBool(TSetting::hsVacantRoomsInclAllotment, 0));
    cbShowRooms->setChecked(true);
    cbShowBeds->setChecked(true);
    cbUseBaseDate->setChecked(false);
    dtpBaseDate->setDate(QDateFromDateTime(DateOf(THotelSetupTX::SystemDateGet())).addDays(-1));
    cbIncludeCorrections->setChecked(false);
    cbADR->setChecked(false);
}

QString TMISMonth::CheckedSegmentsCSV() const { return ReportFormParts::ObjectsCSV(*cbSegment); }

void TMISMonth::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    AFile.WriteString(AKey, KeySegment, CheckedSegmentsCSV());
}

void TMISMonth::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    const TIntegerList segments = TIntegerList::Parse(AFile.ReadString(AKey, KeySegment, QString()));
    for (int i = 0; i < cbSegment->Count(); ++i)
        cbSegment->SetChecked(i, segments.Contains(cbSegment->Objects(i)));
}

void TMISMonth::SetFromDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetFromDate(AValue);
    lblFrom->setText(DateToStr(GetFromDate()));
}

void TMISMonth::SetHotelNumberCSV(const QString& AValue)
{
    TStandardReportModulForm_W10::SetHotelNumberCSV(AValue);
    if (!AValue.trimmed().isEmpty())
        rcblHotel->Controller()->SetHotelNumbersSelected(AValue);
    rcblHotelClickCheck();
}

void TMISMonth::btnHotelsAllClick(bool AAll)
{
    if (AAll)
        rcblHotel->Controller()->SetAllHotelsChecked(true);
    else
        rcblHotel->Controller()->SetHotelNumbersSelected(QString::number(GetLoginSMX().HotelNumber()));
    rcblHotelClickCheck();
}

void TMISMonth::btnSegmentAllClick(bool AAll) { ReportFormParts::CheckAll(*cbSegment, AAll); }

void TMISMonth::cbADRClick()
{
    if (!cbADR->isChecked())
        return;
    for (QCheckBox* toggle : {cbVat, cbPackage, cbIncludeCorrections})
        toggle->setChecked(false);
}

void TMISMonth::cbShowRoomsClick()
{
    if (!cbShowRooms->isChecked() && !cbShowBeds->isChecked())
        cbShowRooms->setChecked(true);
}

void TMISMonth::rcblHotelClickCheck()
{
    FEnableRoomInRoom = rcblHotel->Controller()->RoomInRoomEnabled();
    cbShowBeds->setVisible(FEnableRoomInRoom);
    cbShowRooms->setVisible(FEnableRoomInRoom);
    const int customer = FEnableRoomInRoom ? rcblHotel->Controller()->RoomInRoomHoteCustomerNumber() : 0;
    cbIncludeOccupied->setVisible(FEnableRoomInRoom && THotelSetupTX::SettingInt(TSetting::hsRiROccOccupancyOccAdded, customer) > 0);
    if (!FEnableRoomInRoom)
        return;
    FMasterRoomName = THotelSetupTX::Setting(TSetting::hsRoomName, customer);
    FSubRoomName = THotelSetupTX::Setting(TSetting::hsSubRoomName, customer);
    cbShowRooms->setText(tr("Show ") + FMasterRoomName);
    cbShowBeds->setText(tr("Show ") + FSubRoomName);
}

bool TMISMonth::UseBaseDate() const { return cbUseBaseDate->isChecked(); }

TDateTime TMISMonth::BaseDate() const { return DateTimeFromQDate(dtpBaseDate->date()); }

int TMISMonth::MonthOfColumn(int AColumn) const
{
    const int first = QDateFromDateTime(GetFromDate()).month();
    const int month = first + AColumn - 1;
    return month > Months ? month - Months : month;
}

QString TMISMonth::MonthHeading(int AColumn) const
{
    const QDate first = QDateFromDateTime(GetFromDate());
    return QDate(first.year(), first.month(), 1).addMonths(AColumn - 1).toString(QStringLiteral("yyyy-MM"));
}

// --- the build

void TMISMonth::ShowProgress()
{
    TVelkadoSplash* splash = Splash();
    if (!splash)
        return;
    splash->SetCaption(tr("Building MIS Month report"));
    splash->SetCurrentItem(tr("Drawing report.... Please wait"));
    splash->SetCenterOver(this);
    splash->SetShowGauge(false);
    splash->show();
    splash->repaint();
    splash->SetMaxPosition(ProgressMaximum);
    splash->StepIt(1);
}

TppReport* TMISMonth::PrepareNew()
{
    TStandardReportModulForm_W10::PrepareNew();
    ShowProgress();
    BuildData();
    if (FTotalCL->IsEmpty()) {
        if (TVelkadoSplash* splash = Splash())
            splash->close();
        TDialog::MessageDLGCenter(this, tr("No items meet selected criteria"), TMsgDlgType::mtInformation,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return nullptr;
    }
    BindMonthColumns();
    GetEmailInfo()->Subject = Format(tr("MIS month for %s"), {DateToStr(GetFromDate())});
    ppReportMISMonth()->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    TReportBuilderComponent::SetExcelColSpacing(25000);
    if (TVelkadoSplash* splash = Splash())
        splash->close();
    return ppReportMISMonth();
}

void TMISMonth::BuildData()
{
    PrepareDataSets();
    LoadPeriod(true, false);
    LoadPeriod(false, false);
    LoadPeriod(false, true);
    QStringList hidden;
    for (const int row : HiddenRows)
        hidden << QStringLiteral("SortOrder <> %1").arg(row);
    FTotalCL->SetFilter(hidden.join(QStringLiteral(" AND ")));
    FTotalCL->SetFiltered(true);
    FTotalCL->SetIndexFieldNames(SortOrder);
    SetRatioTotals();
    FTotalCL->First();
    for (TClientDataSet* segments : {FPerSegmentTOCL.get(), FPerSegmentRNCL.get()}) {
        segments->SetIndexFieldNames(SegmentSortNumber + QLatin1Char(';') + SortOrder);
        segments->First();
    }
}

void TMISMonth::PrepareDataSets()
{
    const auto months = [](TClientDataSet& ASet) {
        for (int m = 1; m <= Months; ++m)
            ASet.FieldDefs().Add(MonthField(m), TFieldType::ftFloat);
        ASet.FieldDefs().Add(Total, TFieldType::ftFloat);
    };
    if (!FTotalCL) {
        FTotalCL = std::make_unique<TClientDataSet>();
        FTotalCL->FieldDefs().Add(FieldType, TFieldType::ftString, LabelSize);
        FTotalCL->FieldDefs().Add(SortOrder, TFieldType::ftInteger);
        months(*FTotalCL);
        FTotalCL->CreateDataSet();
        const auto segmentSet = [&months] {
            auto segments = std::make_unique<TClientDataSet>();
            segments->FieldDefs().Add(FieldType, TFieldType::ftInteger);
            segments->FieldDefs().Add(FieldTypeText, TFieldType::ftString, LabelSize);
            segments->FieldDefs().Add(SortOrder, TFieldType::ftInteger);
            segments->FieldDefs().Add(SegmentSortNumber, TFieldType::ftString, LabelSize);
            segments->FieldDefs().Add(SegmentNumber, TFieldType::ftInteger);
            months(*segments);
            segments->CreateDataSet();
            return segments;
        };
        FPerSegmentTOCL = segmentSet();
        FPerSegmentRNCL = segmentSet();
    } else {
        FTotalCL->SetFiltered(false);
        FTotalCL->SetFilter(QString());
        FTotalCL->SetIndexFieldNames(QString());
        for (TClientDataSet* set : {FTotalCL.get(), FPerSegmentTOCL.get(), FPerSegmentRNCL.get()}) {
            set->SetIndexFieldNames(QString());
            set->EmptyDataSet();
        }
    }
    const QString sameDate = tr("  Same date last period");
    const QString lastPeriod = tr("  Last period");
    const QString occupancy[] = {tr("Occ%"), lastPeriod, tr("Occ% excl. OOO"), lastPeriod};
    for (int row = 0; row < TotalRows; ++row) {
        QString label;
        if (row < OccupancyRow) {
            const int kind = row % RowsPerFigure;
            label = kind == pkCurrent ? tr(Figures[row / RowsPerFigure].Label) : kind == pkSameDateLastPeriod ? sameDate : lastPeriod;
        } else {
            label = occupancy[row - OccupancyRow];
        }
        FTotalCL->Append();
        FTotalCL->FieldByName(FieldType)->SetAsString(label);
        FTotalCL->FieldByName(SortOrder)->SetAsInteger(row);
        for (int m = 1; m <= Months; ++m)
            FTotalCL->FieldByName(MonthField(m))->SetAsFloat(0);
        FTotalCL->FieldByName(Total)->SetAsFloat(0);
        FTotalCL->Post();
    }
    TBasicClient& shared = *TSegmentFX::Shared()->Client();
    const auto sortNumberOf = [&shared](int ASegment) {
        return shared.Locate(QStringLiteral("Number"), Variant(ASegment)) ? shared.FieldByName(QStringLiteral("SortNumber"))->AsInteger()
                                                                           : 0;
    };
    const QString checked = CheckedSegmentsCSV();
    if (!checked.isEmpty()) {
        for (int i = 0; i < cbSegment->Count(); ++i)
            if (cbSegment->Checked(i))
                AddSegmentRows(cbSegment->Objects(i), cbSegment->Items(i), sortNumberOf(cbSegment->Objects(i)));
    } else {
        QList<std::tuple<int, QString, int>> all;
        for (shared.First(); !shared.Eof(); shared.Next())
            all.append({shared.FieldByName(QStringLiteral("Number"))->AsInteger(), shared.FieldByName(QStringLiteral("Text"))->AsString(),
                        shared.FieldByName(QStringLiteral("SortNumber"))->AsInteger()});
        for (const auto& [number, text, sort] : all)
            AddSegmentRows(number, text, sort);
    }
    if (!FMIS)
        FMIS = std::make_unique<TMISTableFX>();
    else {
        FMIS->Client()->Close();
        FMIS->Close();
    }
}

void TMISMonth::AddSegmentRows(int ASegment, const QString& AText, int ASortNumber)
{
    const QString texts[RowsPerFigure] = {AText, tr("  Same date last period"), tr("  Last period")};
    for (TClientDataSet* set : {FPerSegmentTOCL.get(), FPerSegmentRNCL.get()})
        for (int kind = pkCurrent; kind <= pkLastPeriod; ++kind) {
            set->Append();
            set->FieldByName(FieldType)->SetAsInteger(kind);
            set->FieldByName(FieldTypeText)->SetAsString(texts[kind]);
            set->FieldByName(SortOrder)->SetAsInteger(kind);
            // The sort number's text and the segment number's text: sort number 2 of segment
            // 15 gives "215", and the rows order by that text.
            set->FieldByName(SegmentSortNumber)->SetAsString(QString::number(ASortNumber) + QString::number(ASegment));
            set->FieldByName(SegmentNumber)->SetAsInteger(ASegment);
            for (int m = 1; m <= Months; ++m)
                set->FieldByName(MonthField(m))->SetAsFloat(0);
            set->FieldByName(Total)->SetAsFloat(0);
            set->Post();
        }
}

void TMISMonth::LoadPeriod(bool ACurrentPeriod, bool ASameDate)
{
    FRunDateYear = TDateTime();
    FRunDateLastYear = TDateTime();
    TDateTime start, end;
    if (ACurrentPeriod) {
        start = FirstOfMonth(GetFromDate());
        end = YearEnd(start);
        FCurPeriodStart = start;
        FCurPeriodEnd = end;
        if (UseBaseDate())
            FRunDateYear = DateOf(BaseDate());
    } else {
        start = FirstOfMonth(IncMonth(GetFromDate(), MonthsBack));
        end = YearEnd(start);
        FLastPeriodStart = start;
        FLastPeriodEnd = end;
        if (UseBaseDate())
            FRunDateYear = DateOf(BaseDate());
        FRunDateLastYear = UseBaseDate() ? IncMonth(FRunDateYear, MonthsBack) : DateOf(IncMonth(GetFromDate(), MonthsBack));
    }
    const QString hotelNumbers = rcblHotel->Controller()->HotelNumbersSelected();
    const QString customers = TCustomerFX::GetCustomerNumbersFromHotelNumbers(hotelNumbers);
    const QString segments = CheckedSegmentsCSV();
    FMIS->Client()->Close();
    FMIS->Close();
    if (ASameDate || UseBaseDate())
        FMIS->SelectForMISMonthReportHistory(customers, hotelNumbers, segments, ASameDate ? FRunDateLastYear : FRunDateYear, start, end,
                                             cbVat->isChecked(), cbPackage->isChecked(), RoomsValueType,
                                             cbIncludeCorrections->isChecked());
    else
        FMIS->SelectForMISMonthReport(customers, hotelNumbers, segments, start, end, cbVat->isChecked(), cbPackage->isChecked(),
                                      RoomsValueType, cbIncludeCorrections->isChecked());
    FMIS->Client()->Open();
    const TPeriodKind period = ASameDate ? pkSameDateLastPeriod : ACurrentPeriod ? pkCurrent : pkLastPeriod;
    LoadTotals(period);
    LoadSegments(period);
    LoadOccupancy(ACurrentPeriod, start, end);
    FMIS->Client()->Close();
    FMIS->Close();
}

void TMISMonth::LoadTotals(TPeriodKind APeriod)
{
    TBasicClient& rows = *FMIS->Client();
    for (int k = 0; k < FigureCount; ++k) {
        const TFigureDef& figure = Figures[k];
        const QString column = QString::fromLatin1(figure.Column);
        if (!FTotalCL->Locate(SortOrder, Variant(RowOf(TFigure(k), APeriod))))
            continue;
        double total = 0;
        std::array<double, Months + 1> months{};
        for (rows.First(); !rows.Eof(); rows.Next()) {
            if (rows.FieldByName(Total)->AsInteger() != 1)
                continue;
            const int month = rows.FieldByName(QStringLiteral("MonthIdx"))->AsInteger();
            if (month < 1 || month > Months)
                continue;
            const double value = figure.Integer ? double(rows.FieldByName(column)->AsInteger())
                                                : double(rows.FieldByName(column)->AsCurrency());
            months[std::size_t(month)] += value;
            total += value;
        }
        FTotalCL->Edit();
        for (int m = 1; m <= Months; ++m)
            FTotalCL->FieldByName(MonthField(m))->SetAsFloat(FTotalCL->FieldByName(MonthField(m))->AsFloat() +
                                                              (figure.Integer ? months[std::size_t(m)] : AsCurrency(months[std::size_t(m)])));
        const double kept = FTotalCL->FieldByName(Total)->AsFloat() + (figure.Integer ? total : AsCurrency(total));
        FTotalCL->FieldByName(Total)->SetAsFloat(kept);
        FTotalCL->Post();
        const std::size_t p = std::size_t(APeriod);
        switch (TFigure(k)) {
        case fTurnover: FTurnover[p] = Currency(kept); break;
        case fRoomNights: FRoomNights[p] = int(kept); break;
        case fGuestNights: FGuestNights[p] = int(kept); break;
        case fOOO: FOOO[p] = int(kept); break;
        case fCapacity: FCapacity[p] = int(kept); break;
        default: break;
        }
    }
}

void TMISMonth::LoadSegments(TPeriodKind APeriod)
{
    TBasicClient& rows = *FMIS->Client();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (rows.FieldByName(Total)->AsInteger() != 0)
            continue;
        const int month = rows.FieldByName(QStringLiteral("MonthIdx"))->AsInteger();
        if (month < 1 || month > Months)
            continue;
        const QList<Variant> key{Variant(rows.FieldByName(SegmentNumber)->AsInteger()), Variant(int(APeriod))};
        const std::pair<TClientDataSet*, double> targets[] = {
            {FPerSegmentTOCL.get(), double(rows.FieldByName(QStringLiteral("Turnover"))->AsCurrency())},
            {FPerSegmentRNCL.get(), double(rows.FieldByName(QStringLiteral("SoldRooms"))->AsInteger())}};
        for (const auto& [set, value] : targets) {
            // A row whose segment has no rows here is left out.
            if (!set->Locate(SegmentNumber + QLatin1Char(';') + FieldType, key))
                continue;
            set->Edit();
            TField* cell = set->FieldByName(MonthField(month));
            cell->SetAsFloat(cell->AsFloat() + value);
            set->FieldByName(Total)->SetAsFloat(set->FieldByName(Total)->AsFloat() + value);
            set->Post();
        }
    }
}

void TMISMonth::LoadOccupancy(bool ACurrentPeriod, TDateTime AStart, TDateTime AEnd)
{
    TAvailabilityComponent engine(TCalledFrom::cfOccupancy);
    engine.SetIgnoreOOOHotelSetting(true);
    TCalculateAvailabilityRec request;
    request.Clear();
    request.StartDate = AStart;
    request.EndDate = AEnd;
    request.HotelNumberCSV = rcblHotel->Controller()->HotelNumbersSelected();
    request.OccFrequence = TOccupancyFrequence::ocMonth;
    request.InclAllotment = cbIncludeAllotment->isChecked();
    const bool calculated = engine.CalculateAvailability(request, true);
    if (calculated) {
        if (THotelSetupTX::SettingBool(TSetting::hsEnableRoomInRoom, GetLoginSMX().HotelCustomerNumber())) {
            const bool rooms = cbShowRooms->isChecked(), beds = cbShowBeds->isChecked();
            if (rooms && beds)
                engine.ClearFilter();
            else if (rooms)
                engine.FilterOnRooms();
            else if (beds)
                engine.FilterOnBeds();
        }
    }
    TOccupancyPercentClient& percent = engine.OccupancyPercent();
    if (calculated)
        FFormula = percent.Formula;
    const int occRow = ACurrentPeriod ? OccupancyRow : OccupancyRow + 1;
    for (const int row : {occRow, occRow + 2}) {
        const bool withoutOutOfOrder = row >= OccupancyRow + 2;
        if (!FTotalCL->Locate(SortOrder, Variant(row)))
            continue;
        FTotalCL->Edit();
        if (percent.Active())
            for (percent.First(); !percent.Eof(); percent.Next()) {
                const int month = percent.Number();
                if (month < 1 || month > Months)
                    continue;
                FTotalCL->FieldByName(MonthField(month))
                    ->SetAsFloat(withoutOutOfOrder ? percent.PercentMinusOutOfOrder() : percent.Percent());
            }
        FTotalCL->FieldByName(Total)->SetAsFloat(
            double(withoutOutOfOrder ? percent.PercentMinusOutOfOrderWholePeriod : percent.PercentWholePeriod));
        FTotalCL->Post();
    }
}

bool TMISMonth::RatioParts(int ASortOrder, Currency& ATurnover, int& ACount) const
{
    const int figure = ASortOrder / RowsPerFigure;
    const std::size_t period = std::size_t(ASortOrder % RowsPerFigure);
    if (ASortOrder >= OccupancyRow)
        return false;
    switch (TFigure(figure)) {
    case fTurnoverPerPax: ACount = FGuestNights[period]; break;
    case fRevPar: ACount = FCapacity[period]; break;
    case fADR: ACount = FRoomNights[period]; break;
    default: return false;
    }
    ATurnover = FTurnover[period];
    return true;
}

void TMISMonth::SetRatioTotals()
{
    for (const TFigure figure : {fTurnoverPerPax, fRevPar, fADR})
        for (int kind = pkCurrent; kind <= pkLastPeriod; ++kind) {
            const int row = RowOf(figure, TPeriodKind(kind));
            Currency turnover;
            int count = 0;
            if (!RatioParts(row, turnover, count) || !FTotalCL->Locate(SortOrder, Variant(row)))
                continue;
            // A divisor below 1 gives 0.
            FTotalCL->Edit();
            FTotalCL->FieldByName(Total)->SetAsFloat(count < 1 ? 0.0 : AsCurrency(double(turnover) / count));
            FTotalCL->Post();
        }
}

// --- texts

QString TMISMonth::TitleText() const
{
    QString title = Format(tr("MIS month for %s"), {DateToStr(GetFromDate())});
    if (UseBaseDate())
        title += QLatin1Char(' ') + Format(tr("(Base date: %s)"), {DateToStr(BaseDate())});
    return title;
}

QString TMISMonth::Criteria1Text() const
{
    return Format(tr("%0:s, %1:s, %2:s, %3:s."),
                  {cbVat->isChecked() ? tr("incl. VAT") : tr("excl. VAT"),
                   cbPackage->isChecked() ? tr("incl. Package") : tr("excl. Package"),
                   cbIncludeCorrections->isChecked() ? tr("incl. Correction") : tr("excl. Correction"),
                   cbIncludeAllotment->isChecked() ? QStringLiteral("Incl. Allotment") : QStringLiteral("Excl. Allotment")});
}

QString TMISMonth::Criteria2Text() const
{
    return Format(tr("%0:s - %1:s."), {DateToStr(FCurPeriodStart), DateToStr(FCurPeriodEnd)});
}

QString TMISMonth::Criteria4Text() const
{
    int checked = 0, index = -1;
    for (int i = 0; i < cbSegment->Count(); ++i)
        if (cbSegment->Checked(i)) {
            ++checked;
            index = i;
        }
    if (checked == 1)
        return cbSegment->Items(index);
    if (checked == 0 || checked == cbSegment->Count())
        return tr("All");
    return tr("Several");
}

QString TMISMonth::Criteria5Text() const
{
    return Format(tr("%0:s - %1:s."), {DateToStr(FLastPeriodStart), DateToStr(FLastPeriodEnd)});
}

QString TMISMonth::Criteria6Text() const { return Format(tr("%0:s."), {DateToStr(FRunDateLastYear)}); }
