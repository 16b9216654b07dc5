// The list layouts of the arrangement report window, built once per window: ware/time (a
// group per day, ware group and ware with the ware's pieces summed), arrival time (a group
// per day, reference or hall, with the day's notes and colour) in portrait and landscape,
// and reservation/firm/time (groups per staff, day and reservation with the reservation's
// header, room counts and room turnover) in portrait and landscape. The columns a toggle
// hides free their room: the shown ones sit side by side from the left.
#include "Units/reports/conference/ArrangementReportsLayouts.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/Graphics.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/availability/RoomBookingStatusYieldFX.h"
#include "Units/foundation/ProductTL.h"
#include "Units/foundation/ReservationKL.h"
#include "Units/foundation/StringCL.h"
#include "Units/followups/FollowUpFX.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/MiscSMX.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reservations/ReservationRoomLineFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }
using A = TppTextAlignment;
using K = TSubReportType;

constexpr double Margin = 10;
constexpr double FontSize = 7;
constexpr double RowHeight = 4;
constexpr double TitleWidth = 120, HotelWidth = 70;
constexpr double CriteriaTop = 9;
constexpr double CaptionTop = 26;
constexpr double HeaderHeight = CaptionTop + RowHeight + 1;
constexpr double ColumnGap = 0.8;
constexpr double FooterHeight = 6;
constexpr double NoteIndent = 20;
// Boxes of no height keep their order by their tops.
constexpr double OrderStep = 0.01;
constexpr double DayBoxSize = 4;
// The width the technic view adds to the landscape arrival-time columns.
constexpr double TechnicWareText = 40, TechnicHallName = 5, TechnicTableSetup = 15, TechnicName = 15;
// The name column of the arrival-time lists is this much narrower beside prices.
constexpr double NameNarrowing = 12;
// A staff name printed whole up to this length, else shortened.
constexpr int StaffNameLength = 6;
constexpr int StaffHallNameCut = 5;
constexpr int WhiteColour = 0xFFFFFF;

const TColDef WareTimeColumns[] = {
    {"Time", "Time", "Time", 9},
    {"Pieces", "Pieces", "Pcs.", 7, A::taRightJustified},
    {"WareText", "WareText", "Ware", 30},
    {"Hall", "HallNumber", "Hall No", 10, A::taRightJustified},
    {"HallType", "HallType", "Type", 10},
    {"Reference", "ReferenceNumber", "Ref No.", 14, A::taRightJustified},
    {"Name", "ShownName", "Name", 28},
    {"Pax", "Pax", "Pax", 6, A::taRightJustified},
    {"Status", "Status", "St.", 4},
    {"Price", "Price", "Price", 12, A::taRightJustified},
    {"TotalPrice", "TotalPrice", "Total price", 13, A::taRightJustified},
    {"ManualPrice", "ManualPrice", "Manual", 12, A::taRightJustified},
    {"ManualTotalPrice", "ManualTotalPrice", "Man. total", 13, A::taRightJustified},
    {"Deposit", "ReferenceNumber", "Deposit", 16, A::taRightJustified},
    {"Paid", "ReferenceNumber", "Paid", 16, A::taRightJustified},
    {"Diff", "ReferenceNumber", "Difference", 16, A::taRightJustified},
    {"Priority", "Priority", "Pri.", 6, A::taRightJustified},
};

const TColDef ArrTimeColumns[] = {
    {"Time", "Time", "Time", 9},
    {"DepartureTime", "DepartureTime", "Dep.", 9},
    {"Pieces", "Pieces", "Pcs.", 7, A::taRightJustified},
    {"WareText", "WareText", "Ware", 30},
    {"Hall", "HallNumber", "Hall No", 12, A::taRightJustified},
    {"Reference", "ReferenceNumber", "Ref No.", 14, A::taRightJustified},
    {"Name", "ShownName", "Name", 34},
    {"Pax", "Pax", "Pax", 6, A::taRightJustified},
    {"Status", "Status", "St.", 4},
    {"Price", "Price", "Price", 12, A::taRightJustified},
    {"TotalPrice", "TotalPrice", "Totalprice", 13, A::taRightJustified},
    {"ManualPrice", "ManualPrice", "Extra - Manual", 12, A::taRightJustified},
    {"ManualTotalPrice", "ManualTotalPrice", "", 12, A::taRightJustified},
    {"ExDepartment", "ExDepartment", "Charged", 12},
    {"Course", "ProductDescription", "Course", 30},
    {"Priority", "Priority", "Pri.", 6, A::taRightJustified},
};

const TColDef LArrTimeColumns[] = {
    {"Time", "Time", "Time", 9},
    {"DepartureTime", "DepartureTime", "Dep.", 9},
    {"Pieces", "Pieces", "Pcs.", 7, A::taRightJustified},
    {"WareText", "WareText", "Ware", 34},
    {"HallType", "HallType", "Type", 16},
    {"HallName", "HallName", "Hall Name", 24},
    {"Reference", "ReferenceNumber", "Ref No.", 14, A::taRightJustified},
    {"Pax", "Pax", "Pax", 7, A::taRightJustified},
    {"TableSetup", "TableSetup", "Tbl. setup", 18},
    {"Place", "PlaceText", "Place", 18},
    {"ArrivalDate", "ArrivalDate", "Arrival", 15},
    {"DepartureDate", "DepartureDate", "Departure", 15},
    {"Name", "ShownName", "Name", 34},
    {"Price", "Price", "Price", 13, A::taRightJustified},
    {"TotalPrice", "TotalPrice", "Totalprice", 14, A::taRightJustified},
    {"Course", "ProductDescription", "Course", 30},
    {"Priority", "Priority", "Pri.", 6, A::taRightJustified},
};

const TColDef ResFirmTimeColumns[] = {
    {"Time", "Time", "Time", 10},
    {"Pieces", "Pieces", "Pcs.", 8, A::taRightJustified},
    {"WareText", "WareText", "Ware", 44},
    {"Hall", "HallNumber", "Hall No", 14, A::taRightJustified},
    {"Place", "PlaceText", "Place", 24},
    {"Pax", "Pax", "Pax", 8, A::taRightJustified},
    {"Name", "ShownName", "Name", 36},
    {"Price", "Price", "Price", 14, A::taRightJustified},
    {"TotalPrice", "TotalPrice", "Totalprice", 15, A::taRightJustified},
    {"Priority", "Priority", "Pri.", 6, A::taRightJustified},
};

// The shown prices, deposits and turnovers.
QString Amount(double AValue) { return FormatFloat(TMiscSMX::PriceDisplayFormat(), AValue); }

TDateTime DayOf(const QString& AYyyymmdd) { return TString::ToDateTime(AYyyymmdd); }

QString StatusName(const QString& AOrdinal)
{
    bool ok = false;
    const int status = AOrdinal.trimmed().toInt(&ok);
    return ok && status >= 0 && status < int(ReservationStatusTexts.size()) ? ReservationStatusTexts[status] : QString();
}

}   // namespace

void TArrangementColumn::SetLeftAndWidth(double ALeft, double AWidth) const
{
    for (TppComponent* part : Parts) {
        part->SetLeft(ALeft);
        part->SetWidth(AWidth);
    }
}

TArrangementColumn* TArrangementLayout::Column(const QString& AName)
{
    for (TArrangementColumn& c : Columns)
        if (c.Name == AName)
            return &c;
    return nullptr;
}

void TArrangementLayout::Show(const QString& ARole, bool AVisible)
{
    const auto [first, last] = Roles.equal_range(ARole);
    for (auto it = first; it != last; ++it)
        it->second->SetVisible(AVisible);
}

void TArrangementLayout::ShowColumn(const QString& AName, bool AVisible)
{
    if (TArrangementColumn* c = Column(AName))
        c->Shown = AVisible;
}

void TArrangementLayout::Flow(double AGap)
{
    const double width = Report->PrintableWidth();
    double total = 0;
    for (const TArrangementColumn& c : Columns)
        if (c.Shown)
            total += c.Width + c.ExtraWidth + AGap;
    // A row wider than the page takes the excess from the name column.
    const double excess = std::max(0.0, total - AGap - width);
    double left = 0;
    for (TArrangementColumn& c : Columns) {
        for (TppComponent* part : c.Parts)
            part->SetVisible(c.Shown);
        if (!c.Shown)
            continue;
        double w = c.Width + c.ExtraWidth;
        if (c.Name == S("Name"))
            w = std::max(10.0, w - excess);
        c.SetLeftAndWidth(left, w);
        left += w + AGap;
    }
}

// --- texts the layouts print

QString TArrangementReports::RowText(const char* AField) const
{
    TField* f = ArrTable ? ArrTable->FindField(S(AField)) : nullptr;
    return f ? f->AsString() : QString();
}

QString TArrangementReports::ListTitleText() const
{
    if (rbArrTimeSortByRef->isChecked() && FReportType == K::artArr_Time)
        return tr("Arrangement/Time for Ref.: ") + RowText("ReferenceNumber");
    if (FReportType == K::artFirm_Day)
        return tr("Arrangements per firm and day");
    const QString date = RowText("Date");
    if (date.isEmpty())
        return QString();
    QString kind;
    if (FReportType == K::artRes_Firm_Time)
        kind = tr("Reservation/Firm/Time on ");
    else if (FReportType == K::artWareGrp_Time)
        kind = tr("Ware/Time on ");
    else if (FReportType == K::artArr_Time)
        kind = tr("Arrangement/Time on ");
    const TDateTime day = DayOf(date);
    return kind + FormatDateTime(S("dddd"), day) + QLatin1Char(' ') + FormatDateTime(S("ddddd"), day);
}

QString TArrangementReports::ReferenceText() const
{
    const QString guest = RowText("GuestNumber");
    QString text = RowText("ReferenceNumber");
    if (cbShowNameListRes->isChecked() && !guest.isEmpty() && guest != S("0"))
        text += QLatin1Char('/') + guest;
    return text;
}

QString TArrangementReports::StaffName(const QString& AName)
{
    if (AName.length() <= StaffNameLength)
        return AName;
    const int blank = AName.indexOf(QLatin1Char(' '));
    if (blank > 0 && blank < AName.length() - 2)
        return AName.left(2) + AName.mid(blank + 1, 2);
    return AName.left(StaffNameLength);
}

QString TArrangementReports::HallText(const QString& AText) const
{
    if (!FUseTime)
        return AText;
    const QString staffHall = RowText("StaffHall");
    const bool staff = !staffHall.isEmpty() && staffHall != S("0");
    switch (FReportType) {
    case K::artRes_Firm_Time:
        return RowText("HallName") + (staff ? QLatin1Char('/') + RowText("StaffHallName") : QString());
    case K::artArr_Time:
        return staff ? RowText("HallName").left(StaffHallNameCut) + QLatin1Char('/') + StaffName(RowText("StaffHallName"))
                     : RowText("HallName");
    default:
        return AText + (staff ? QLatin1Char('/') + staffHall : QString());
    }
}

TDepositEntry TArrangementReports::DepositOf(const QString& AReference)
{
    const auto found = DepositList.find(AReference);
    if (found != DepositList.end())
        return found->second;
    if (!DepositQuery) {
        DepositQuery = std::make_unique<TFollowUPFX>();
        DepositQuery->SelectForArrangementReport();
    }
    ++FDepositReads;
    TDepositEntry entry;
    DepositQuery->Close();
    DepositQuery->ParamByName(S("Referencenumber")).SetAsInteger(AReference.toInt());
    DepositQuery->Open();
    TDataSet& q = *DepositQuery->ActiveDataset();
    for (q.First(); !q.Eof(); q.Next()) {
        entry.Wanted += q.FieldByName(S("DepositAmount"))->AsFloat();
        entry.Paid += q.FieldByName(S("PriceOverWrite"))->AsFloat();
        entry.Diff += q.FieldByName(S("Diff"))->AsFloat();
    }
    DepositList[AReference] = entry;
    return entry;
}

const TFullFirmData& TArrangementReports::FullFirmDataOf(int AReference, int AGuest)
{
    // Guest 0 and a negative guest both ask for the booking's data.
    const int guest = AGuest > 0 ? AGuest : 0;
    auto found = FLayouts->HeadData.find({AReference, guest});
    if (found == FLayouts->HeadData.end()) {
        ++FFullFirmDataReads;
        found = FLayouts->HeadData.emplace(std::pair{AReference, guest}, TArrangementFirms::GetFullData(AReference, false, guest)).first;
    }
    return found->second;
}

void TArrangementReports::ReadHeadData()
{
    // The booking rows' data of every reservation of the lines in a few selects, without the
    // creating user and the changes, which the headers do not print; a guest row's own (name-list
    // reservations shown) is read when its header asks.
    QList<int> references;
    QSet<int> listed;
    TArrangementQuery& lines = *ArrTable;
    const TField* reference = lines.FieldByName(S("ReferenceNumber"));
    const TField* guest = lines.FieldByName(S("GuestNumber"));
    const bool guestRows = cbShowNameListRes->isChecked();
    for (lines.First(); !lines.Eof(); lines.Next())
        if ((!guestRows || guest->AsInteger() <= 0) && !listed.contains(reference->AsInteger())) {
            listed.insert(reference->AsInteger());
            references << reference->AsInteger();
        }
    lines.First();
    ReadHeadDataOf(references, false);
}

void TArrangementReports::ReadFirmHeadData()
{
    // Every firm's header prints its booking's data with the creating user and the changes.
    if (!FirmList || FirmList->RecordCount() == 0)
        return;
    QList<int> references;
    QSet<int> listed;
    const TField* reference = FirmList->FieldByName(S("ReferenceNumber"));
    const TBookmark at = FirmList->GetBookmark();
    for (FirmList->First(); !FirmList->Eof(); FirmList->Next())
        if (!listed.contains(reference->AsInteger())) {
            listed.insert(reference->AsInteger());
            references << reference->AsInteger();
        }
    FirmList->GotoBookmark(at);
    ReadHeadDataOf(references, true);
}

void TArrangementReports::ReadHeadDataOf(const QList<int>& AReferences, bool AWithFollowUps)
{
    const QHash<int, TFullFirmData> read = TArrangementFirms::GetFullData(AReferences, AWithFollowUps);
    for (auto it = read.constBegin(); it != read.constEnd(); ++it)
        FLayouts->HeadData.insert_or_assign(std::pair{it.key(), 0}, it.value());
    FFullFirmDataReads += int(read.size());
}

double TArrangementReports::RoomTurnoverOf(int AReference, const QString& ADate, int AStatus)
{
    if (!RoomTurnoverCL)
        return 0;
    const int day = int(double(DayOf(ADate)));
    const QString dayText = QString::number(day);
    if (RoomTurnoverCL->Locate(S("ReferenceNumber;GuestNumber;Date"), {Variant(AReference), Variant(FGuestNumber), Variant(dayText)},
                               TLocateOptions{TLocateOption::loCaseInsensitive}))
        return double(RoomTurnoverCL->FieldByName(S("Amount"))->AsCurrency());
    int product = 0;
    const Currency amount = TReservationRoomLineFX::GetProductDayPriceFromReservation(
        AReference, FGuestNumber, DayOf(ADate), 1, TPersonTypeSet{TPersonType::ptAdult, TPersonType::ptChild1, TPersonType::ptChild2},
        product);
    RoomTurnoverCL->AppendRecord({Variant(AReference), Variant(FGuestNumber), Variant(dayText), Variant(AStatus), Variant(amount)});
    return double(amount);
}

double TArrangementReports::RoomTurnoverTotal() const
{
    double total = 0;
    if (!RoomTurnoverCL)
        return total;
    for (RoomTurnoverCL->First(); !RoomTurnoverCL->Eof(); RoomTurnoverCL->Next())
        total += double(RoomTurnoverCL->FieldByName(S("Amount"))->AsCurrency());
    return total;
}

TArrangementReports::TDayNotes TArrangementReports::DayNotesOf(const QString& ADate) const
{
    TDayNotes notes;
    TRoomBookingStatusYieldFX yield;
    const TDateTime day = DayOf(ADate);
    yield.OpenBetweenDates(day, day, FSelectHotelNumber);
    if (!yield.FindDate(day, FSelectHotelNumber))
        return notes;
    notes.SalesNote = yield.Properties->SalesNote().trimmed();
    notes.ActivityNote = yield.Properties->ActivityNote().trimmed();
    const int colour = yield.Properties->DayColor();
    notes.Colour = colour < 1 ? WhiteColour : colour;
    return notes;
}

QString TArrangementReports::LayoutCriteriaLine(int ALine) const
{
    switch (ALine) {
    case 0:
        return GetTypeCriteriaText();
    case 1:
        return GetStatusCriteriaText();
    case 2:
        return PanelDepartment->isHidden() ? QString() : tr("Departments: ") + GetDepartmentText();
    default:
        return GetReportVATFactorString(cbCalcWithVATFactor->isChecked(), VATFactor());
    }
}

// --- building

void AddArrangementPageBands(TArrangementReports& AForm, TppReport& AReport)
{
    TppBand& header = AReport.Header();
    header.SetHeight(HeaderHeight);
    const double width = AReport.PrintableWidth();
    ListLayoutParts::AddListHeader(header, width, {TitleWidth, HotelWidth, S("lblTitle"), S("lblHotelName"), S("lblSysInfo")},
                                   [form = &AForm] { return form->ListTitleText(); },
                                   [form = &AForm] { return TArrangementReports::GetHotelNameString(form->clHotelList); });
    ListLayoutParts::AddTextLines(header, CriteriaTop, width * 0.6, RowHeight - 0.5,
                                  {{"lblTypeCriteria", [form = &AForm] { return form->LayoutCriteriaLine(0); }},
                                   {"lblStatusCriteria", [form = &AForm] { return form->LayoutCriteriaLine(1); }},
                                   {"lblDepartments", [form = &AForm] { return form->LayoutCriteriaLine(2); }},
                                   {"lblVATFactor", [form = &AForm] { return form->LayoutCriteriaLine(3); }}});
    header.AddHLine(0, HeaderHeight - 0.5, width, 0.25);
    TppBand& footer = AReport.Footer();
    footer.SetHeight(FooterHeight);
    footer.AddHLine(0, 0.5, width, 0.25);
    ListLayoutParts::AddPageCount(footer, width, 1.5);
}

namespace {

struct TBuilder {
    TArrangementReports& Form;
    TArrangementLayout& L;

    TppReport& r() { return *L.Report; }

    void Role(const char* ARole, TppComponent& AComponent) { L.Roles.emplace(S(ARole), &AComponent); }

    // The captions in the page header, the fields in the detail band.
    void AddColumns(const TColDef* AFirst, const TColDef* ALast, TppBand& ACaptions, double ACaptionTop, TppBand& ADetail)
    {
        for (const TColDef* c = AFirst; c != ALast; ++c) {
            TArrangementColumn column;
            column.Name = S(c->Name);
            column.Width = c->Width;
            TppLabel& caption = ACaptions.AddLabel(QCoreApplication::translate("TArrangementReports", c->Caption), 0, ACaptionTop, c->Width,
                                                   c->Alignment);
            caption.SetName(S("lbl") + S(c->Name));
            caption.Font().Bold = true;
            TppDBText& field = ADetail.AddDBText(S(c->Field), 0, 0, c->Width, c->Alignment);
            field.SetName(S("db") + S(c->Name));
            column.Parts = {&caption, &field};
            L.Columns.push_back(column);
        }
    }

    TppDBText* Field(const char* AName) { return dynamic_cast<TppDBText*>(r().Detail().FindComponent(S("db") + S(AName))); }
    TppLabel* Caption(const char* AName) { return dynamic_cast<TppLabel*>(r().Header().FindComponent(S("lbl") + S(AName))); }

    void Header() { AddArrangementPageBands(Form, r()); }

    // The shared field texts: the reference with its guest, the hall with its staff, the
    // prices in the price format.
    void Texts()
    {
        if (TppDBText* ref = Field("Reference"))
            ref->OnGetText = [form = &Form](QString& AText) { AText = form->ReferenceText(); };
        if (TppDBText* hall = Field("Hall"))
            hall->OnGetText = [form = &Form, hall](QString& AText) {
                if (hall->DataField() == S("HallNumber"))
                    AText = form->HallText(AText);
            };
        if (TppDBText* date = Field("ArrivalDate"))
            date->OnGetText = [](QString& AText) { AText = FormatDateTime(S("ddddd"), DayOf(AText)); };
        if (TppDBText* date = Field("DepartureDate"))
            date->OnGetText = [](QString& AText) { AText = FormatDateTime(S("ddddd"), DayOf(AText)); };
    }

    // The line note, the reservation's three notes and the extra lines under the row.
    void NoteMemos(TppBand& ADetail, bool AExtraLines)
    {
        const double width = r().PrintableWidth() - NoteIndent;
        double top = RowHeight;
        TppDBMemo& line = ADetail.AddDBMemo(S("Note"), NoteIndent, top, width, 0);
        line.SetName(S("mmLineNote"));
        line.Font().Italic = true;
        Role("LineNote", line);
        const char* names[] = {"mmReceptionNote", "mmArrangementNote", "mmSalesNote"};
        for (int i = 0; i < 3; ++i) {
            TppMemo& memo = ADetail.AddMemo({}, NoteIndent, top += OrderStep, width, 0);
            memo.SetName(S(names[i]));
            memo.Font().Italic = true;
            memo.OnGetMemo = [form = &Form, i](QStringList& ALines) {
                const TFullFirmData& n = form->Layouts().Notes;
                const QString text = i == 0 ? n.ReceptionNote : i == 1 ? n.ArrangementNote : n.SalesNote;
                ALines = text.split(QLatin1Char('\n'));
            };
        }
        if (AExtraLines) {
            TppMemo& extra = ADetail.AddMemo({}, 0, top += OrderStep, width, 0);
            extra.SetName(S("mmExtraLines"));
            extra.OnGetMemo = [form = &Form](QStringList& ALines) {
                ALines.clear();
                for (int i = 0; i < form->SpinEditExtraLines->value(); ++i)
                    ALines << S(" ");
            };
        }
        ADetail.BeforePrint = [form = &Form, &ADetail] { form->DetailNotes(ADetail); };
    }
};

}   // namespace

void TArrangementReports::DetailNotes(TppBand& ADetail)
{
    TppComponent* lineNote = ADetail.FindComponent(S("mmLineNote"));
    if (lineNote)
        lineNote->SetVisible(cbIncludeNotes->isChecked() && !RowText("Note").trimmed().isEmpty());
    const QCheckBox* toggles[] = {cbShowResNotes, cbShowArrangementNotes, cbShowSalesNote};
    const char* names[] = {"mmReceptionNote", "mmArrangementNote", "mmSalesNote"};
    TppComponent* memos[3];
    bool memo = false;
    for (int i = 0; i < 3; ++i)
        memo = (memos[i] = ADetail.FindComponent(S(names[i]))) != nullptr || memo;
    // A list whose reservation notes print in its headers has no note memos under its rows:
    // nothing to read for them.
    const bool any = memo && (cbShowResNotes->isChecked() || cbShowArrangementNotes->isChecked() || cbShowSalesNote->isChecked());
    const int reference = RowText("ReferenceNumber").toInt();
    TLayouts& l = Layouts();
    if (any && l.NotesOf != reference) {
        l.Notes = TArrangementFirms::GetFullData(reference, true, -1);
        l.NotesOf = reference;
    }
    const QString notes[] = {l.Notes.ReceptionNote, l.Notes.ArrangementNote, l.Notes.SalesNote};
    for (int i = 0; i < 3; ++i)
        if (memos[i])
            memos[i]->SetVisible(any && toggles[i]->isChecked() && !notes[i].trimmed().isEmpty());
    if (TppComponent* priority = ADetail.FindComponent(S("dbPriority")))
        priority->SetVisible(!cbPriority->isHidden());
}

TArrangementReports::TLayouts& TArrangementReports::Layouts() const { return *FLayouts; }

TppReport* TArrangementReports::Layout(const QString& AName) const
{
    const auto found = FLayouts->ByName.find(AName);
    return found == FLayouts->ByName.end() ? nullptr : found->second.Report.get();
}

void TArrangementReports::BuildLayouts()
{
    FLayouts = std::make_unique<TLayouts>();
    BuildWareTimeLayout();
    BuildArrTimeLayout(false);
    BuildArrTimeLayout(true);
    BuildResFirmTimeLayout(false);
    BuildResFirmTimeLayout(true);
    for (const TFirmDayFamily family : {TFirmDayFamily::FirmDay, TFirmDayFamily::PerDay, TFirmDayFamily::DayFirm})
        for (const bool landscape : {false, true})
            BuildFirmDayLayout(family, landscape);
}

void TArrangementReports::BuildWareTimeLayout()
{
    TArrangementLayout& l = FLayouts->ByName[S("ppWareGrpTimeReport")];
    l.Report = std::make_unique<TppReport>();
    TBuilder b{*this, l};
    TppReport& r = *l.Report;
    ListLayoutParts::SetUpListReport(r, S("ppWareGrpTimeReport"), &FLayouts->Lines, Margin, FontSize);
    b.Header();
    TppBand& d = r.Detail();
    d.SetHeight(RowHeight);
    b.AddColumns(std::begin(WareTimeColumns), std::end(WareTimeColumns), r.Header(), CaptionTop, d);
    b.Texts();
    for (const char* name : {"Price", "TotalPrice", "ManualPrice", "ManualTotalPrice"}) {
        b.Role("Price", *b.Field(name));
        b.Role("Price", *b.Caption(name));
    }
    b.Field("Deposit")->OnGetText = [this](QString& AText) { AText = Amount(DepositOf(RowText("ReferenceNumber")).Wanted); };
    b.Field("Paid")->OnGetText = [this](QString& AText) { AText = Amount(DepositOf(RowText("ReferenceNumber")).Paid); };
    b.Field("Diff")->OnGetText = [this](QString& AText) { AText = Amount(DepositOf(RowText("ReferenceNumber")).Diff); };
    b.NoteMemos(d, true);

    TppGroup& day = r.AddGroup(S("Date"));
    day.Header().SetHeight(RowHeight + 1);
    TppDBText& date = day.Header().AddDBText(S("Date"), 0, 0.5, 80);
    date.SetName(S("dbGroupDate"));
    date.Font().Bold = true;
    date.OnGetText = [](QString& AText) {
        const TDateTime d = DayOf(AText);
        AText = FormatDateTime(S("dddd"), d) + QLatin1Char(' ') + FormatDateTime(S("ddddd"), d);
    };
    day.Footer().SetHeight(0);
    TppGroup& group = r.AddGroup(S("WareGroupText"));
    group.Header().SetHeight(RowHeight);
    TppDBText& groupText = group.Header().AddDBText(S("WareGroupText"), 2, 0, 80);
    groupText.SetName(S("dbWareGroupText"));
    groupText.Font().Bold = true;
    group.Footer().SetHeight(0);
    TppGroup& ware = r.AddGroup(S("WareText"));
    ware.Header().SetHeight(0);
    TppBand& wareFooter = ware.Footer();
    wareFooter.SetHeight(RowHeight + 0.5);
    wareFooter.AddHLine(0, 0.2, 60, 0.25);
    TppLabel& total = wareFooter.AddLabel(tr("Total"), 20, 0.5, 40);
    total.SetName(S("lblWareTotal"));
    total.Font().Bold = true;
    TppDBCalc& pieces = wareFooter.AddDBCalc(S("Pieces"), 0, 0.5, 16);
    pieces.SetName(S("dbcWarePieces"));
    pieces.SetResetGroup(&ware);
    pieces.Font().Bold = true;
    TppDBText& wareText = wareFooter.AddDBText(S("WareText"), 30, 0.5, 60);
    wareText.SetName(S("dbWareTotalText"));
    wareText.Font().Bold = true;
    total.SetLeft(92);
    l.Groups = {&day, &group, &ware};
}

void TArrangementReports::BuildArrTimeLayout(bool ALandscape)
{
    const QString name = ALandscape ? S("ppLArrTime") : S("ppArrTimeReport");
    TArrangementLayout& l = FLayouts->ByName[name];
    l.Report = std::make_unique<TppReport>();
    TBuilder b{*this, l};
    TppReport& r = *l.Report;
    ListLayoutParts::SetUpListReport(r, name, &FLayouts->Lines, Margin, FontSize);
    if (ALandscape)
        r.SetOrientation(TppOrientation::poLandscape);
    b.Header();
    TppBand& d = r.Detail();
    d.SetHeight(RowHeight);
    if (ALandscape)
        b.AddColumns(std::begin(LArrTimeColumns), std::end(LArrTimeColumns), r.Header(), CaptionTop, d);
    else
        b.AddColumns(std::begin(ArrTimeColumns), std::end(ArrTimeColumns), r.Header(), CaptionTop, d);
    b.Texts();
    if (TppDBText* status = b.Field("Status"))
        status->OnGetText = [](QString& AText) { AText = StatusName(AText).left(1); };
    b.Field("Name")->OnGetText = [this](QString& AText) {
        AText = cbShowArrangementName->isChecked() ? RowText("ArrName") : RowText("ShownName");
    };
    // With the reference order the reference column shows the line's day.
    b.Field("Reference")->OnGetText = [this](QString& AText) {
        AText = rbArrTimeSortByRef->isChecked() ? FormatDateTime(S("dd/mm"), DayOf(RowText("Date")))
                                                : ReferenceText();
    };
    for (const char* column : {"Price", "TotalPrice", "ManualPrice", "ManualTotalPrice"})
        if (b.Field(column)) {
            b.Role("Price", *b.Field(column));
            b.Role("Price", *b.Caption(column));
        }
    b.NoteMemos(d, true);
    const auto dayNotesBox = [this, &r](TppBand& ABand, double ATop) {
        const double width = r.PrintableWidth();
        TppShape& box = ABand.AddShape(0, ATop, DayBoxSize, DayBoxSize);
        box.SetName(S("shpDayColour"));
        TppMemo& sales = ABand.AddMemo({}, DayBoxSize + 2, ATop, width / 2 - DayBoxSize - 3, RowHeight);
        sales.SetName(S("mmDaySalesNote"));
        TppMemo& activity = ABand.AddMemo({}, width / 2, ATop, width / 2, RowHeight);
        activity.SetName(S("mmDayActivityNote"));
        ABand.BeforePrint = [this, &box, &sales, &activity] {
            const bool shown = cbShowSalesRecepNote->isChecked();
            for (TppComponent* c : std::initializer_list<TppComponent*>{&box, &sales, &activity})
                c->SetVisible(shown);
            if (!shown)
                return;
            const TDayNotes notes = DayNotesOf(RowText("Date"));
            box.SetBrushColor(ColorToQColor(TColor(notes.Colour)));
            sales.SetLines({notes.SalesNote});
            activity.SetLines({notes.ActivityNote});
        };
    };
    TppGroup& first = r.AddGroup();
    first.OnGetBreakValue = [this] {
        if (rbArrTimeSortByRef->isChecked())
            return RowText("ReferenceNumber");
        if (rbArrTimeHallDateTime->isChecked())
            return RowText("Date") + QLatin1Char('|') + (cbShowHallName->isChecked() || FUseTime ? RowText("HallName") : RowText("HallNumber"));
        return RowText("Date");
    };
    TppBand& header = first.Header();
    header.SetHeight(2 * RowHeight + 1);
    TppDBText& date = header.AddDBText(S("Date"), 0, 0.5, 120);
    date.SetName(S("dbGroupDate"));
    date.Font().Bold = true;
    date.OnGetText = [this](QString& AText) {
        const TDateTime d = DayOf(AText);
        AText = FormatDateTime(S("dddd"), d) + QLatin1Char(' ') + FormatDateTime(S("ddddd"), d);
        const bool staffHall = sbPagePerDay->isChecked() && (cbStaffTime->isChecked() || rbArrTimeHallDateTime->isChecked());
        if (staffHall && cbStaffTime->isChecked())
            AText += S(" / ") + RowText("StaffHallName");
        else if (staffHall)
            AText += S(" / ") + (cbShowHallName->isChecked() || FUseTime ? RowText("HallName") : RowText("HallNumber"));
    };
    dayNotesBox(header, RowHeight + 0.5);
    first.Footer().SetHeight(0);
    if (!ALandscape) {
        TppGroup& timeRef = r.AddGroup(S("TimeRef"));
        timeRef.Header().SetHeight(0);
        timeRef.Footer().SetHeight(0);
        l.Groups = {&first, &timeRef};
    } else {
        l.Groups = {&first};
    }
}

void TArrangementReports::BuildResFirmTimeLayout(bool ALandscape)
{
    const QString name = ALandscape ? S("ppLFirmResTimeReport") : S("ppFirmResTimeReport");
    TArrangementLayout& l = FLayouts->ByName[name];
    l.Report = std::make_unique<TppReport>();
    TBuilder b{*this, l};
    TppReport& r = *l.Report;
    ListLayoutParts::SetUpListReport(r, name, &FLayouts->Lines, Margin, FontSize);
    if (ALandscape)
        r.SetOrientation(TppOrientation::poLandscape);
    const double width = r.PrintableWidth();
    b.Header();
    TppBand& d = r.Detail();
    d.SetHeight(RowHeight);
    b.AddColumns(std::begin(ResFirmTimeColumns), std::end(ResFirmTimeColumns), r.Header(), CaptionTop, d);
    b.Texts();
    b.Field("Name")->OnGetText = [this](QString& AText) {
        AText = rbResFirmTimeSortByMainCourse->isChecked() ? RowText("ProductDescription") : RowText("ShownName");
    };
    for (const char* column : {"Price", "TotalPrice"}) {
        b.Role("Price", *b.Field(column));
        b.Role("Price", *b.Caption(column));
    }
    b.NoteMemos(d, false);
    // The notes print under the reservation's header, not under each line.
    for (const char* memo : {"mmReceptionNote", "mmArrangementNote", "mmSalesNote"})
        d.RemoveComponent(d.FindComponent(S(memo)));

    TppGroup* staff = nullptr;
    if (!ALandscape) {
        staff = &r.AddGroup(S("UserIdCode"));
        TppBand& staffHeader = staff->Header();
        staffHeader.SetHeight(RowHeight + 1);
        TppDBText& code = staffHeader.AddDBText(S("UserIdCode"), 0, 0.5, 60);
        code.SetName(S("dbStaff"));
        code.Font().Bold = true;
        b.Role("StaffBands", code);
        staff->OnGroupBreak = [this] {
            if (RoomTurnoverCL)
                RoomTurnoverCL->EmptyDataSet();
        };
    }
    TppGroup& day = r.AddGroup(S("Date"));
    day.Header().SetHeight(RowHeight + 1);
    TppDBText& date = day.Header().AddDBText(S("Date"), 0, 0.5, 80);
    date.SetName(S("dbGroupDate"));
    date.Font().Bold = true;
    date.OnGetText = [](QString& AText) {
        const TDateTime d = DayOf(AText);
        AText = FormatDateTime(S("dddd"), d) + QLatin1Char(' ') + FormatDateTime(S("ddddd"), d);
    };
    day.Footer().SetHeight(0);
    TppGroup& res = r.AddGroup(S("ShownName_Reference"));
    TppBand& rh = res.Header();
    rh.SetHeight(RowHeight * 3 + 1);
    // The reservation's header: reference, name, status and staff, its stay, notes, rooms
    // and turnover.
    TppRegion& head = rh.AddRegion(0, 0.5, width, RowHeight * 2);
    head.SetName(S("rgReservationHeader"));
    TppDBText& ref = head.AddDBText(S("ReferenceNumber"), 0, 0, 18, A::taRightJustified);
    ref.SetName(S("dbResReference"));
    ref.Font().Bold = true;
    ref.OnGetText = [this](QString& AText) { AText = ReferenceText(); };
    TppDBText& resName = head.AddDBText(S("ShownName"), 20, 0, 70);
    resName.SetName(S("dbResName"));
    resName.Font().Bold = true;
    TppDBText& status = head.AddDBText(S("Status"), 92, 0, 25);
    status.SetName(S("dbResStatus"));
    status.OnGetText = [](QString& AText) { AText = StatusName(AText); };
    TppDBText& user = head.AddDBText(S("UserIdCode"), 118, 0, 20);
    user.SetName(S("dbResStaff"));
    TppLabel& arrival = head.AddLabel(QString(), 0, RowHeight, 45);
    arrival.SetName(S("lblArrival"));
    arrival.OnGetText = [this](QString& AText) {
        const TFullFirmData& f = Layouts().FullFirmData;
        AText = tr("Arrival: ") + FormatDateTime(S("ddddd"), DayOf(f.ArrivalDate)) + QLatin1Char(' ') + f.ArrivalTime;
    };
    TppLabel& departure = head.AddLabel(QString(), 46, RowHeight, 45);
    departure.SetName(S("lblDeparture"));
    departure.OnGetText = [this](QString& AText) {
        const TFullFirmData& f = Layouts().FullFirmData;
        AText = tr("Departure: ") + FormatDateTime(S("ddddd"), DayOf(f.DepartureDate)) + QLatin1Char(' ') + f.DepartureTime;
    };
    TppLabel& turnover = head.AddLabel(QString(), width - 40, 0, 40, A::taRightJustified);
    turnover.SetName(S("LabelRoomTurnoverAmount"));
    turnover.OnGetText = [this](QString& AText) {
        AText = tr("Room turnover: ") +
                Amount(RoomTurnoverOf(RowText("ReferenceNumber").toInt(), RowText("Date"), RowText("Status").toInt()) * RunVATFactor());
    };
    b.Role("Turnover", turnover);
    // The rooms of the reservation by room type.
    TppMemo& rooms = rh.AddMemo({}, 20, RowHeight * 2 + 0.5, 100, 0);
    rooms.SetName(S("mmRoomCount"));
    rooms.OnGetMemo = [this](QStringList& ALines) { ALines = RoomCountLines(RowText("ReferenceNumber").toInt()); };
    b.Role("RoomCount", rooms);
    // Of no height as the notes below it, which so follow it, and as long as its text.
    TppLabel& extended = rh.AddLabel(QString(), 20, RowHeight * 2 + 0.5 + OrderStep, width - 20);
    extended.SetHeight(0);
    extended.SetWordWrap(true);
    extended.SetName(S("lblExtendedName"));
    extended.OnGetText = [this](QString& AText) {
        const TFullFirmData& f = Layouts().FullFirmData;
        AText = QStringList{f.ContactName, f.Phone, f.Cell, StatusName(f.Status), f.ArrivalDate, f.DepartureDate}.join(S("  "));
    };
    b.Role("Extended", extended);
    const char* notes[] = {"mmResReceptionNote", "mmResArrangementNote", "mmResSalesNote"};
    for (int i = 0; i < 3; ++i) {
        TppMemo& memo = rh.AddMemo({}, 20, RowHeight * 2 + 0.5 + (i + 2) * OrderStep, width - 20, 0);
        memo.SetName(S(notes[i]));
        memo.Font().Italic = true;
        memo.OnGetMemo = [this, i](QStringList& ALines) {
            const TFullFirmData& f = Layouts().FullFirmData;
            ALines = (i == 0 ? f.ReceptionNote : i == 1 ? f.ArrangementNote : f.SalesNote).split(QLatin1Char('\n'));
        };
    }
    rh.BeforePrint = [this, &rh, &arrival, &departure, &turnover, &rooms, &extended] {
        const int guest = RowText("GuestNumber").toInt();
        Layouts().FullFirmData = FullFirmDataOf(RowText("ReferenceNumber").toInt(), cbShowNameListRes->isChecked() ? guest : 0);
        const TFullFirmData& f = Layouts().FullFirmData;
        arrival.SetVisible(cbShowArrivalDeparture->isChecked());
        departure.SetVisible(cbShowArrivalDeparture->isChecked());
        turnover.SetVisible(cbRoomCountAndTurnover->isChecked());
        rooms.SetVisible(cbRoomCountAndTurnover->isChecked());
        extended.SetVisible(cbExtendedNameInfo->isChecked() && !rbHallnumber->isChecked() && !rbResFirmTimeSortByMainCourse->isChecked());
        const QCheckBox* toggles[] = {cbShowResNotes, cbShowArrangementNotes, cbShowSalesNote};
        const QString texts[] = {f.ReceptionNote, f.ArrangementNote, f.SalesNote};
        const char* names[] = {"mmResReceptionNote", "mmResArrangementNote", "mmResSalesNote"};
        for (int i = 0; i < 3; ++i)
            rh.FindComponent(S(names[i]))->SetVisible(toggles[i]->isChecked() && !texts[i].trimmed().isEmpty());
    };
    res.Footer().SetHeight(0);
    b.Role("ResHeader", head);

    // The staff group's turnover total (the whole list's in landscape).
    TppBand& totalBand = staff ? staff->Footer() : r.Summary();
    totalBand.SetHeight(RowHeight + 1);
    TppLabel& total = totalBand.AddLabel(QString(), width - 70, 0.5, 70, A::taRightJustified);
    total.SetName(S("LabelRoomTuenoverTotal"));
    total.Font().Bold = true;
    total.OnGetText = [this](QString& AText) { AText = tr("Room turnover total: ") + Amount(RoomTurnoverTotal() * RunVATFactor()); };
    b.Role("Turnover", total);
    if (staff)
        l.Groups = {staff, &day, &res};
    else
        l.Groups = {&day, &res};
    r.OnStartFirstPass = r.OnStartSecondPass = [this] {
        if (RoomTurnoverCL)
            RoomTurnoverCL->EmptyDataSet();
    };
}

QStringList TArrangementReports::RoomCountLines(int AReference) const
{
    QStringList lines;
    if (!RoomCountFX || !cbRoomCountAndTurnover->isChecked())
        return lines;
    TDataSet& rows = *RoomCountFX->ActiveDataset();
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(S("ReferenceNumber"))->AsInteger() == AReference)
            lines << tr("Rooms %1: %2").arg(rows.FieldByName(S("Type"))->AsString().trimmed(), rows.FieldByName(S("NumberOfRooms"))->AsString());
    return lines;
}

// --- the options the preparation applies

void TArrangementReports::ConfigureListLayout(const QString& AName)
{
    TArrangementLayout& l = FLayouts->ByName.at(AName);
    FLayouts->NotesOf = -1;
    const bool price = cbShowPrice->isChecked();
    const bool priority = !cbPriority->isHidden();
    const QString priceFormat = TMiscSMX::PriceDisplayFormat();
    for (TArrangementColumn& c : l.Columns) {
        c.Shown = true;
        c.ExtraWidth = 0;
        for (TppComponent* part : c.Parts)
            if (auto* text = dynamic_cast<TppTextComponent*>(part);
                text && (c.Name.contains(S("Price")) || c.Name == S("Deposit") || c.Name == S("Paid") || c.Name == S("Diff")))
                text->SetDisplayFormat(priceFormat);
    }
    const auto caption = [&l](const char* AColumn, const QString& AText) {
        if (TArrangementColumn* c = l.Column(S(AColumn)))
            if (auto* label = dynamic_cast<TppLabel*>(c->Parts.front()))
                label->SetCaption(AText);
    };
    const auto field = [&l](const char* AColumn, const char* AField) {
        if (TArrangementColumn* c = l.Column(S(AColumn)))
            if (auto* text = dynamic_cast<TppDBText*>(c->Parts.back()))
                text->SetDataField(S(AField));
    };
    const QString hallCaption = THotelSetupTX::SettingBool(TSetting::hsUseDepTimeInArrangement) ? tr("Hall/stf.") : tr("Hall No");
    const bool hallName = cbShowHallName->isChecked();
    l.ShowColumn(S("Priority"), priority);
    switch (FReportType) {
    case K::artWareGrp_Time: {
        caption("Hall", hallName ? tr("Hall Name") : hallCaption);
        field("Hall", hallName ? "HallName" : "HallNumber");
        l.ShowColumn(S("HallType"), !hallName);
        // The hall's name takes the place of the type it hides.
        if (hallName)
            l.Column(S("Hall"))->ExtraWidth = l.Column(S("HallType"))->Width;
        const bool deposit = cbShowDeposit->isChecked();
        for (const char* c : {"Price", "TotalPrice", "ManualPrice", "ManualTotalPrice"})
            l.ShowColumn(S(c), !deposit && price);
        for (const char* c : {"Deposit", "Paid", "Diff"})
            l.ShowColumn(S(c), deposit);
        l.Groups[0]->SetNewPage(sbPagePerDay->isChecked());
        l.Groups[1]->Header().SetVisible(cbIncludeWaregroups->isChecked());
        l.Groups[2]->SetBreakName(rbSortNumber->isChecked() ? S("WareNumber") : S("WareText"));
        break;
    }
    case K::artArr_Time: {
        const bool land = AName == S("ppLArrTime");
        const bool reduce = !land && cbReduceNumberOfFields->isChecked();
        const bool mainCourse = rbMainCourseRef->isChecked() || rbMainCourseRefTime->isChecked();
        if (!land) {
            caption("Hall", hallName ? tr("Hall Name") : hallCaption);
            field("Hall", hallName ? "HallName" : "HallNumber");
        }
        caption("Reference", rbArrTimeSortByRef->isChecked() ? tr("Date") : tr("Ref No."));
        l.ShowColumn(S("DepartureTime"), FUseTime && !reduce);
        for (const char* c : {"Hall", "Status", "ExDepartment", "ManualPrice", "ManualTotalPrice", "TotalPrice"})
            if (reduce)
                l.ShowColumn(S(c), false);
        const bool prices = price && !reduce;
        for (const char* c : {"Price", "TotalPrice", "ManualPrice", "ManualTotalPrice", "ExDepartment"})
            if (l.Column(S(c)) && l.Column(S(c))->Shown)
                l.ShowColumn(S(c), prices);
        l.ShowColumn(S("Course"), mainCourse && !prices);
        if (land && cbArrTimeTechnic->isChecked() && !mainCourse) {
            for (const char* c : {"HallType", "Price", "TotalPrice", "Priority"})
                l.ShowColumn(S(c), false);
            l.Column(S("WareText"))->ExtraWidth = TechnicWareText;
            l.Column(S("HallName"))->ExtraWidth = TechnicHallName;
            l.Column(S("TableSetup"))->ExtraWidth = TechnicTableSetup;
            l.Column(S("Name"))->ExtraWidth = TechnicName;
        }
        if (price || mainCourse)
            l.Column(S("Name"))->ExtraWidth -= NameNarrowing;
        l.Groups[0]->SetNewPage(sbPagePerDay->isChecked());
        break;
    }
    case K::artRes_Firm_Time: {
        const bool hallOrder = rbHallnumber->isChecked() || rbResFirmTimeSortByMainCourse->isChecked();
        if (hallOrder) {
            caption("Hall", tr("Ref No."));
            field("Hall", "ReferenceNumber");
        } else {
            caption("Hall", hallName ? tr("Hall Name") : hallCaption);
            field("Hall", hallName ? "HallName" : "HallNumber");
        }
        caption("Place", cbShowTableSetup->isChecked() ? tr("Tbl. setup") : tr("Place"));
        field("Place", cbShowTableSetup->isChecked() ? "TableSetup" : "PlaceText");
        l.ShowColumn(S("Name"), hallOrder);
        l.ShowColumn(S("Price"), price);
        l.ShowColumn(S("TotalPrice"), price);
        l.Show(S("ResHeader"), !hallOrder);
        const bool staffOrder = rbSortByStaff->isChecked();
        if (AName == S("ppFirmResTimeReport")) {
            TppGroup& staff = *l.Groups[0];
            // Only the staff order groups by staff; the others never break there.
            staff.SetBreakName(staffOrder ? S("UserIdCode") : QString());
            staff.OnGetBreakValue = staffOrder ? std::function<QString()>() : [] { return QString(); };
            staff.SetNewPage(staffOrder && sbPagePerDay->isChecked());
            staff.Header().SetVisible(staffOrder || cbRoomCountAndTurnover->isChecked());
            staff.Footer().SetVisible(cbRoomCountAndTurnover->isChecked());
            l.Groups[1]->SetNewPage(!staffOrder && !hallOrder);
        } else {
            l.Groups[1]->SetBreakName(hallOrder ? S("ShownName") : S("ShownName_Reference"));
            l.Report->Summary().SetVisible(cbRoomCountAndTurnover->isChecked());
        }
        l.Show(S("Turnover"), cbRoomCountAndTurnover->isChecked());
        RoomCountFX = std::make_unique<TReservationFX>();
        FLayouts->RoomCount.SetDataSet(RoomCountFX->ActiveDataset());
        if (cbRoomCountAndTurnover->isChecked()) {
            if (!RoomTurnoverCL) {
                RoomTurnoverCL = std::make_unique<TClientDataSet>();
                RoomTurnoverCL->FieldDefs().Add(S("ReferenceNumber"), TFieldType::ftInteger, 0);
                RoomTurnoverCL->FieldDefs().Add(S("GuestNumber"), TFieldType::ftInteger, 0);
                RoomTurnoverCL->FieldDefs().Add(S("Date"), TFieldType::ftString, 20);
                RoomTurnoverCL->FieldDefs().Add(S("Status"), TFieldType::ftInteger, 0);
                RoomTurnoverCL->FieldDefs().Add(S("Amount"), TFieldType::ftCurrency, 0);
                RoomTurnoverCL->CreateDataSet();
            }
            RoomTurnoverCL->EmptyDataSet();
            RoomCountFX->SelectForArrangementReport(FormatDateTime(S("yyyymmdd"), GetFromDate()), FormatDateTime(S("yyyymmdd"), GetToDate()));
            RoomCountFX->Open();
        }
        break;
    }
    default:
        break;
    }
    l.Flow(ColumnGap);
    FLayouts->Lines.SetDataSet(ArrTable.get());
}
