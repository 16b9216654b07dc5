// The firm/day layouts of the arrangement report window, portrait and landscape: a page
// per reservation ("firm") with its header (name, address, contact, stay, reference,
// status, notes, creation and changes), then its arrangement lines day by day, its rooms
// per night and its halls as three sub-reports, in the order the hotel setting asks for.
#include "Units/reports/conference/ArrangementReportsLayouts.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/reporting/SubReport.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/StringCL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/MiscSMX.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }
using A = TppTextAlignment;

constexpr double Margin = 10;
constexpr double FontSize = 7;
constexpr double RowHeight = 4;
constexpr double ColumnGap = 0.8;
constexpr double SubIndent = 4;
// Boxes of no height keep their order by their tops.
constexpr double OrderStep = 0.01;
constexpr int DayNameLength = 3;
constexpr double HeaderRows = 6;
// The day/firm header's line on the later pages of a firm's day.
const char* const ContinuationName = "lblDayFirmContinued";

const TColDef LineColumns[] = {
    {"Day", "Day", "Day", 8},
    {"Time", "Time", "Time", 18},
    {"Pieces", "Pieces", "Pcs.", 8, A::taRightJustified},
    {"WareText", "WareText", "Ware", 52},
    {"Place", "PlaceText", "Place", 26},
    {"HallNumber", "HallNumber", "Hall No", 10, A::taRightJustified},
    {"Priority", "Priority", "Pri.", 8, A::taRightJustified},
    {"Pax", "Pax", "Pax", 8, A::taRightJustified},
    {"Price", "Price", "Price", 16, A::taRightJustified},
    {"TotalPrice", "TotalPrice", "Total price", 18, A::taRightJustified},
};

const TColDef RoomColumns[] = {
    {"ArrivalDay", "ArrivalDay", "Day", 8},
    {"ArrivalDate", "ArrivalDate", "Date", 18},
    {"ArrRooms", "ArrRooms", "Arr. rooms", 15, A::taRightJustified},
    {"ArrAdults", "ArrAdults", "Adults", 11, A::taRightJustified},
    {"ArrChildren1", "ArrChildren1", "Ch.1", 9, A::taRightJustified},
    {"ArrChildren2", "ArrChildren2", "Ch.2", 9, A::taRightJustified},
    {"StayRooms", "StayRooms", "Stay rooms", 15, A::taRightJustified},
    {"StayAdults", "StayAdults", "Adults", 11, A::taRightJustified},
    {"StayChildren1", "StayChildren1", "Ch.1", 9, A::taRightJustified},
    {"StayChildren2", "StayChildren2", "Ch.2", 9, A::taRightJustified},
    {"TotalRooms", "TotalRooms", "Rooms", 12, A::taRightJustified},
    {"TotalPax", "TotalPax", "Pax", 10, A::taRightJustified},
};

const TColDef HallColumns[] = {
    {"ArrivalDay", "ArrivalDay", "Day", 8},
    {"ArrivalDate", "ArrivalDate", "From", 18},
    {"ArrivalTime", "ArrivalTime", "Time", 10},
    {"DepartureDate", "DepartureDate", "To", 18},
    {"DepartureTime", "DepartureTime", "Time", 10},
    {"HallNumber", "HallNumber", "Hall No", 10, A::taRightJustified},
    {"HallName", "HallName", "Hall Name", 30},
    {"Pax", "Pax", "Pax", 8, A::taRightJustified},
    {"TableSetup", "TableSetup", "Tbl. setup", 22},
    {"Price", "Price", "Price", 16, A::taRightJustified},
    {"TotalPrice", "TotalPrice", "Total price", 18, A::taRightJustified},
};

QString ShortDate(const QString& AYyyymmdd)
{
    return AYyyymmdd.trimmed().isEmpty() ? QString() : FormatDateTime(S("ddddd"), TString::ToDateTime(AYyyymmdd));
}

// A sub-report with a bold title in its title band; its columns come with AddColumns.
TppReport& AddSubList(TArrangementLayout& ALayout, TppBand& ABand, const QString& AName, TppDBPipeline& APipeline, const QString& ATitle,
                      double ATop, double AWidth)
{
    TppSubReport& sub = ABand.AddSubReport(0, ATop, AWidth);
    sub.SetName(AName);
    TppReport& r = sub.Report();
    r.SetName(AName);
    r.SetDataPipeline(&APipeline);
    TppBand& title = r.Title();
    title.SetHeight(RowHeight + 1);
    TppLabel& caption = title.AddLabel(ATitle, 0, 0.5, 60);
    caption.SetName(AName + S("Title"));
    caption.Font().Bold = true;
    r.Detail().SetHeight(RowHeight);
    ALayout.Roles.emplace(AName, &sub);
    return r;
}

// A sub-report's columns: bold captions in ACaptions at ATop, the fields in its detail band;
// kept for the toggles.
void AddColumns(TArrangementLayout& ALayout, const QString& AName, TppReport& AReport, TppBand& ACaptions, double ATop,
                const TColDef* AFirst, const TColDef* ALast)
{
    ACaptions.SetHeight(std::max(ACaptions.Height(), ATop + RowHeight + 1));
    double left = SubIndent;
    for (const TColDef* c = AFirst; c != ALast; ++c) {
        TppLabel& label = ACaptions.AddLabel(QCoreApplication::translate("TArrangementReports", c->Caption), left, ATop + 0.5, c->Width,
                                             c->Alignment);
        label.SetName(S("lbl") + S(c->Name));
        label.Font().Bold = true;
        TppDBText& field = AReport.Detail().AddDBText(S(c->Field), left, 0, c->Width, c->Alignment);
        field.SetName(S("db") + S(c->Name));
        ALayout.Columns.push_back({AName + QLatin1Char('.') + S(c->Name), {&label, &field}, c->Width});
        left += c->Width + ColumnGap;
    }
}

TppDBText* FieldOf(TppReport& AReport, const char* AName)
{
    return dynamic_cast<TppDBText*>(AReport.Detail().FindComponent(S("db") + S(AName)));
}

}   // namespace

QString TArrangementReports::FirmLinesIndex() const
{
    const bool p = !cbPriority->isHidden() && cbArrLinesSortByPriority->isChecked();
    if (p)
        return S("Date;Priority;OrderCol;Priority;Time;WareGroupSortNumber;WareSortNumber");
    if (rbArrLinesWareGrpNumber->isChecked())
        return S("Date;Priority;OrderCol;WareGroupSortNumber;WareSortNumber;Time;WareNumber");
    return S("Date;OrderCol;Time;WareGroupSortNumber;WareSortNumber");
}

QString TArrangementReports::CreatedModifiedCancelledText() const
{
    if (!cbCreatedAfterDate->isEnabled() || gbDataType2->isHidden())
        return QString();
    QStringList kinds;
    if (cbCreatedAfterDate->isChecked())
        kinds << tr("Created");
    if (cbModifiedAfterDate->isChecked())
        kinds << tr("Modified");
    if (cbCancelledAfterDate->isChecked())
        kinds << tr("Cancelled");
    if (kinds.isEmpty())
        return QString();
    return kinds.join(tr(" or ")) + QLatin1Char(' ') +
           tr("between %1 and %2")
               .arg(FormatDateTime(S("ddddd"), DateTimeFromQDate(dtpCreateModDateFrom->date())),
                    FormatDateTime(S("ddddd"), DateTimeFromQDate(dtpCreateModDateTo->date())));
}


TArrangementReports::TFirmDayFamily TArrangementReports::ChosenFirmDayFamily() const
{
    if (rbSortByDayFirm->isChecked())
        return TFirmDayFamily::DayFirm;
    return sbPPDay->isChecked() ? TFirmDayFamily::PerDay : TFirmDayFamily::FirmDay;
}

// The three families share their firm header, their line, room and hall sub-reports and
// the handlers of these; they differ in where the header, the day titles and the rooms and
// halls stand: firm/day a page per firm with its days under it, arrangement per day a page
// per day of a firm with that day's rooms and halls, day/firm a title per day and firm.
void TArrangementReports::BuildFirmDayLayout(TFirmDayFamily AFamily, bool ALandscape)
{
    const bool perDay = AFamily == TFirmDayFamily::PerDay;
    const bool dayFirm = AFamily == TFirmDayFamily::DayFirm;
    const QString base = dayFirm ? S("ppDayFirm") : perDay ? S("ppFirmDayReportPPD") : S("ppFirmDayReport");
    const QString name = base + (ALandscape ? S("Land") : QString());
    TArrangementLayout& l = FLayouts->ByName[name];
    l.Report = std::make_unique<TppReport>();
    TppReport& r = *l.Report;
    ListLayoutParts::SetUpListReport(r, name, &FLayouts->Firms, Margin, FontSize);
    if (ALandscape)
        r.SetOrientation(TppOrientation::poLandscape);
    const double width = r.PrintableWidth();
    AddArrangementPageBands(*this, r);
    TppLabel& criterion = r.Footer().AddLabel(QString(), 0, 1.5, width / 2);
    criterion.SetName(S("lblCreatedModifiedCancelled"));
    criterion.OnGetText = [this](QString& AText) { AText = CreatedModifiedCancelledText(); };

    // A new page per firm (day/firm: per firm and day).
    TppGroup& firm = r.AddGroup(S("ShownName_Reference"));
    firm.SetNewPage(true);
    firm.Footer().SetHeight(0);
    TppBand& d = r.Detail();
    d.SetHeight(0);

    // The firm header: in the firm's group header, or for day/firm over each day of a firm
    // (a row each) in the header of a group on the day.
    TppGroup* dayOfFirm = dayFirm ? &r.AddGroup(S("Date")) : nullptr;
    TppBand& h = dayFirm ? dayOfFirm->Header() : firm.Header();
    h.SetHeight(HeaderRows * RowHeight + 1 + (dayFirm ? RowHeight : 0));
    if (dayFirm) {
        firm.Header().SetHeight(0);
        dayOfFirm->Footer().SetHeight(0);
    }
    const double half = width / 2;
    const auto text = [&h](const char* AName, double ALeft, double ATop, double AWidth, std::function<QString()> AText) -> TppLabel& {
        TppLabel& label = h.AddLabel(QString(), ALeft, ATop, AWidth);
        label.SetName(S(AName));
        label.OnGetText = [text = std::move(AText)](QString& AOut) { AOut = text(); };
        return label;
    };
    const TFullFirmData* f = &FLayouts->FullFirmData;
    const TFirmHeaderTexts* t = &FLayouts->FirmTexts;
    text("lblNameLine", 0, 0.5, half + 20, [t] { return t->NameLine; }).Font().Bold = true;
    const auto referenceText = [this] {
        const QString reference = QString::number(FLayouts->Firms.FieldByName(S("ReferenceNumber"))->AsInteger());
        return tr("Ref. no.: ") + reference + (FGuestNumber >= 1 ? QLatin1Char('/') + QString::number(FGuestNumber) : QString());
    };
    text("lblReference", half + 22, 0.5, 40, referenceText).Font().Bold = true;
    text("lblStatus", half + 64, 0.5, width - half - 64, [t] { return t->Status; });
    text("lblAddress", 0, RowHeight + 0.5, half, [f] {
        QStringList parts;
        for (const QString& p : {f->Address1, f->Address2, f->Address3})
            if (!p.trimmed().isEmpty())
                parts << p.trimmed();
        return parts.join(S(", "));
    });
    text("lblArrival", half, RowHeight + 0.5, half, [t] { return tr("Arrival: ") + t->Arrival; });
    text("lblContact", 0, 2 * RowHeight + 0.5, half, [f] {
        return QStringList{f->ContactName, tr("Phone: ") + f->Phone, tr("Cell: ") + f->Cell}.join(S("  "));
    });
    text("lblDeparture", half, 2 * RowHeight + 0.5, half, [t] { return tr("Departure: ") + t->Departure; });
    text("lblMailOrFax", 0, 3 * RowHeight + 0.5, half, [t] { return t->ContactCaption + S(": ") + t->Contact; });
    text("lblResType", half, 3 * RowHeight + 0.5, half, [f] { return tr("Res. type:") + QLatin1Char(' ') + f->ReservationTypeString; });
    text("lblCreated", 0, 4 * RowHeight + 0.5, half, [t] {
        return t->CreatedBy.isEmpty() && t->Created.isEmpty() ? QString() : tr("Created by:") + QLatin1Char(' ') + t->CreatedBy + QLatin1Char(' ') + t->Created;
    });
    text("lblChange1", 0, 5 * RowHeight + 0.5, half, [t] {
        return t->Change1.isEmpty() ? QString() : tr("Change1") + S(": ") + t->Change1By + QLatin1Char(' ') + t->Change1;
    });
    text("lblChange2", half, 5 * RowHeight + 0.5, half, [t] {
        return t->Change2.isEmpty() ? QString() : tr("Change2") + S(": ") + t->Change2By + QLatin1Char(' ') + t->Change2;
    });
    const char* notes[] = {"mmReceptionNote", "mmArrangementNote", "mmSalesNote"};
    for (int i = 0; i < 3; ++i) {
        TppMemo& memo = h.AddMemo({}, SubIndent, HeaderRows * RowHeight + 0.5 + i * OrderStep, width - SubIndent, 0);
        memo.SetName(S(notes[i]));
        memo.Font().Italic = true;
        memo.OnGetMemo = [f, i](QStringList& ALines) {
            ALines = (i == 0 ? f->ReceptionNote : i == 1 ? f->ArrangementNote : f->SalesNote).split(QLatin1Char('\n'));
        };
    }
    h.AddHLine(0, HeaderRows * RowHeight + 0.5 + 3 * OrderStep, width, 0.25);
    if (dayFirm) {
        TppLabel& title = text("lblDayFirmTitle", 0, HeaderRows * RowHeight + 1 + 4 * OrderStep, width, [this] {
            return FirmDayTitle(FLayouts->Firms.FieldByName(S("Date"))->AsString(),
                                FLayouts->Firms.FieldByName(S("ReferenceNumber"))->AsInteger(), false);
        });
        title.Font().Bold = true;
        // The pages after the first of a firm's day repeat the firm and the day on one line.
        dayOfFirm->SetReprintOnSubsequentPage(true);
        dayOfFirm->OnGroupBreak = [this] { FLayouts->DayFirmHeaderPrinted = false; };
        TppLabel& continued = text(ContinuationName, 0, 0.5, width, [this, t] {
            return t->NameLine + S("  ") +
                   FirmDayTitle(FLayouts->Firms.FieldByName(S("Date"))->AsString(), FLayouts->Firms.FieldByName(S("ReferenceNumber"))->AsInteger(),
                                false);
        });
        continued.Font().Bold = true;
        continued.SetVisible(false);
    }
    const double headerHeight = h.Height();
    h.BeforePrint = [this, &h, AFamily, headerHeight] {
        if (AFamily == TFirmDayFamily::DayFirm) {
            const bool continuation = FLayouts->DayFirmHeaderPrinted;
            for (int i = 0; i < h.ComponentCount(); ++i)
                h.Components(i)->SetVisible((h.Components(i)->Name() == S(ContinuationName)) == continuation);
            h.SetHeight(continuation ? RowHeight + 1 : headerHeight);
            // A reprint keeps the lines being printed: nothing is fetched again.
            if (continuation)
                return;
            FLayouts->DayFirmHeaderPrinted = true;
        }
        // The day's lines are fetched first: the day/firm header reads the reservation they came from.
        if (AFamily != TFirmDayFamily::FirmDay)
            PrepareFirmSection();
        ReadFirmHeader(h);
    };
    if (AFamily == TFirmDayFamily::FirmDay)
        d.BeforePrint = [this] { PrepareFirmSection(); };

    // The lines: firm/day with a title per day under the captions; arrangement per day with
    // each day on its own page under its title, the captions repeated, and that day's rooms
    // and halls before or after its lines.
    TppReport& lines = AddSubList(l, d, S("ArrangementListSubReport"), FLayouts->FirmLines, tr("Arrangement"), 0, width);
    TppGroup& day = lines.AddGroup(S("Date"));
    day.Footer().SetHeight(0);
    TppBand& dayHeader = day.Header();
    if (perDay) {
        lines.Title().SetVisible(false);
        TppLabel& title = dayHeader.AddLabel(QString(), 0, 0.5, width * 2 / 3);
        title.SetName(S("lblPageDay"));
        title.Font().Bold = true;
        title.OnGetText = [this](QString& AText) {
            AText = FirmDayTitle(FLayouts->FirmLines.FieldByName(S("Date"))->AsString(),
                                 FLayouts->FirmLines.FieldByName(S("ReferenceNumber"))->AsInteger());
        };
        // Every page of a firm names it.
        TppLabel& owner = dayHeader.AddLabel(QString(), width * 2 / 3, 0.5, width / 3, A::taRightJustified);
        owner.SetName(S("lblPageFirm"));
        owner.OnGetText = [this](QString& AText) {
            AText = FLayouts->FirmTexts.NameLine + S("  ") + tr("Ref. no.: ") +
                    QString::number(FLayouts->Firms.FieldByName(S("ReferenceNumber"))->AsInteger());
        };
        dayHeader.SetHeight(RowHeight + 1);
        dayHeader.BeforePrint = [this] {
            const QString date = FLayouts->FirmLines.FieldByName(S("Date"))->AsString();
            const QString quoted = QLatin1Char('\'') + date + QLatin1Char('\'');
            HallListMemTable->SetFiltered(false);
            HallListMemTable->SetFilter(S("Date = ") + quoted);
            HallListMemTable->SetFiltered(true);
            HallListMemTable->SetIndexFieldNames(S("HallNumber"));
            HallListMemTable->First();
            RoomListMemTable->SetFiltered(false);
            RoomListMemTable->SetFilter(S("ArrivalDate = ") + quoted);
            RoomListMemTable->SetFiltered(true);
            RoomListMemTable->First();
        };
        TppGroup& captions = lines.AddGroup(S("Date"));
        captions.Footer().SetHeight(0);
        TppLabel& caption = captions.Header().AddLabel(tr("Arrangement"), 0, 0.5, 60);
        caption.SetName(S("lblArrangement"));
        caption.Font().Bold = true;
        AddColumns(l, S("ArrangementListSubReport"), lines, captions.Header(), RowHeight, std::begin(LineColumns), std::end(LineColumns));
    } else {
        AddColumns(l, S("ArrangementListSubReport"), lines, lines.Title(), RowHeight, std::begin(LineColumns), std::end(LineColumns));
        if (dayFirm) {
            // The day's title stands over the day's firm already.
            dayHeader.SetHeight(0);
        } else {
            dayHeader.SetHeight(RowHeight + 1);
            TppDBText& title = dayHeader.AddDBText(S("Date"), 0, 0.5, width);
            title.SetName(S("dbDayTitle"));
            title.Font().Bold = true;
            title.OnGetText = [this](QString& AText) {
                AText = FirmDayTitle(FLayouts->FirmLines.FieldByName(S("Date"))->AsString(),
                                     FLayouts->FirmLines.FieldByName(S("ReferenceNumber"))->AsInteger());
            };
        }
    }
    TppBand& lineDetail = lines.Detail();
    TppDBMemo& note = lineDetail.AddDBMemo(S("Note"), 20, RowHeight, width - 20, 0);
    note.SetName(S("mmLineNote"));
    note.Font().Italic = true;
    lineDetail.BeforePrint = [this, &note, dayFirm] {
        // Day/firm always shows a line's note.
        note.SetVisible((dayFirm || cbIncludeNotes->isChecked()) && !FLayouts->FirmLines.FieldByName(S("Note"))->AsString().trimmed().isEmpty());
    };
    FieldOf(lines, "Day")->OnGetText = [](QString& AText) { AText = AText.left(DayNameLength); };
    FieldOf(lines, "Time")->OnGetText = [this](QString& AText) {
        const QString departure = FLayouts->FirmLines.FieldByName(S("DepartureTime"))->AsString().trimmed();
        if (THotelSetupTX::SettingBool(TSetting::hsUseDepTimeInArrangement) && !departure.isEmpty())
            AText += QLatin1Char('-') + departure;
    };
    FieldOf(lines, "Pieces")->OnGetText = [this](QString& AText) {
        if (FGuestNumber > 0)
            AText = S("1");
    };
    FieldOf(lines, "Place")->OnGetText = [this](QString& AText) {
        if (cbShowPLU->isChecked())
            AText = FLayouts->FirmLines.FieldByName(S("PluNumber"))->AsString();
    };

    // The rooms per day and the halls, with their handlers, as a pair under the names given.
    const auto roomsAndHalls = [this, &l, width](TppBand& ABand, double ATop, const QString& ARooms, const QString& AHalls) {
        TppReport& rooms = AddSubList(l, ABand, ARooms, FLayouts->FirmRooms, tr("Rooms"), ATop, width);
        AddColumns(l, ARooms, rooms, rooms.Title(), RowHeight, std::begin(RoomColumns), std::end(RoomColumns));
        FieldOf(rooms, "ArrivalDate")->OnGetText = [](QString& AText) { AText = ShortDate(AText); };
        FieldOf(rooms, "ArrivalDay")->OnGetText = [](QString& AText) { AText = AText.left(DayNameLength); };
        TppReport& halls = AddSubList(l, ABand, AHalls, FLayouts->FirmHalls, tr("Halls"), ATop + OrderStep, width);
        AddColumns(l, AHalls, halls, halls.Title(), RowHeight, std::begin(HallColumns), std::end(HallColumns));
        FieldOf(halls, "ArrivalDate")->OnGetText = [](QString& AText) { AText = ShortDate(AText); };
        FieldOf(halls, "DepartureDate")->OnGetText = [](QString& AText) { AText = ShortDate(AText); };
        FieldOf(halls, "ArrivalDay")->OnGetText = [](QString& AText) { AText = AText.left(DayNameLength); };
        TppBand& hallDetail = halls.Detail();
        TppDBMemo& setupNote = hallDetail.AddDBMemo(S("TableSetupNote"), 20, RowHeight, width - 20, 0);
        setupNote.SetName(S("mmTableSetupNote"));
        setupNote.Font().Italic = true;
        hallDetail.BeforePrint = [this, &setupNote] {
            setupNote.SetVisible(cbIncludeTableNote->isChecked() &&
                                 !FLayouts->FirmHalls.FieldByName(S("TableSetupNote"))->AsString().trimmed().isEmpty());
        };
    };
    if (perDay) {
        // Before the day's lines when the rooms come first, after them otherwise.
        roomsAndHalls(dayHeader, RowHeight + 1, S("RoomListSubReportHead"), S("HallListSubReportHead"));
        roomsAndHalls(day.Footer(), 0, S("RoomListSubReport"), S("HallListSubReport"));
    } else {
        roomsAndHalls(d, OrderStep, S("RoomListSubReport"), S("HallListSubReport"));
    }
    l.Groups = {&firm, &day};

    r.OnStartFirstPass = [this, AFamily] {
        fFirstPass = true;
        if (AFamily == TFirmDayFamily::DayFirm) {
            FirmList->First();
            PrepareFirmSection();
        } else {
            StartFirmDayFirstPass(AFamily == TFirmDayFamily::PerDay);
        }
    };
    r.OnStartSecondPass = [this, AFamily] {
        fFirstPass = false;
        if (AFamily == TFirmDayFamily::PerDay)
            fSecondPass = true;
        if (AFamily == TFirmDayFamily::DayFirm) {
            FirmList->First();
            PrepareFirmSection();
        }
    };
}

void TArrangementReports::ReadFirmHeader(TppBand& AHeader)
{
    // Reset first: a firm without a record must not show the firm before.
    FLayouts->FullFirmData = TFullFirmData();
    const int reference = rbSortByDayFirm->isChecked() && ArrTable->UsedReferenceNumber() > 0
                              ? ArrTable->UsedReferenceNumber()
                              : FLayouts->Firms.FieldByName(S("ReferenceNumber"))->AsInteger();
    FLayouts->FullFirmData = FullFirmDataOf(reference, -1);
    const TFullFirmData& data = FLayouts->FullFirmData;
    FLayouts->FirmTexts = FirmHeaderTexts(data, THotelSetupTX::SettingBool(TSetting::hsArrReportShowEmail));
    AHeader.FindComponent(S("lblResType"))->SetVisible(cbIncludeResType->isChecked());
    const std::pair<const QCheckBox*, QString> shown[] = {
        {cbShowResNotes, data.ReceptionNote}, {cbShowArrangementNotes, data.ArrangementNote}, {cbShowSalesNote, data.SalesNote}};
    const char* names[] = {"mmReceptionNote", "mmArrangementNote", "mmSalesNote"};
    for (int i = 0; i < 3; ++i)
        AHeader.FindComponent(S(names[i]))->SetVisible(shown[i].first->isChecked() && !shown[i].second.trimmed().isEmpty());
}

void TArrangementReports::StartFirmDayFirstPass(bool APerDay)
{
    // A run for one reservation keeps what its preparation read.
    if (!ReferenceNumber_Mask->text().isEmpty())
        return;
    const bool p = !cbPriority->isHidden() && cbArrLinesSortByPriority->isChecked();
    ArrTable->SetIndexFieldNames(p ? S("ShownName;ReferenceNumber;Date;Priority;OrderCol;Time")
                                 : rbArrLinesWareGrpNumber->isChecked()
                                     ? S("ShownName;ReferenceNumber;Date;WareGroupSortNumber;WareSortNumber;OrderCol;Time")
                                     : S("ShownName;ReferenceNumber;Date;OrderCol;Time"));
    TArrangementLayout& layout = FLayouts->ByName.at(ChosenLayoutName());
    if (cbShowRoom->isChecked() && RoomList) {
        RoomListMemTable->SetFiltered(false);
        RoomListMemTable->EmptyDataSet();
        RoomList->SortByMainCourseRef = rbFirmDayShowMainCourse->isChecked();
        RoomList->GetList(0);
        FLayouts->FirmRooms.SetDataSet(RoomListMemTable.get());
        if (APerDay && FirmList->RecordCount() > 0) {
            FirmList->First();
            RoomList->SetFiltered(false);
            RoomList->SetFilter(S("ReferenceNumber=") + QString::number(FirmList->FieldByName(S("ReferenceNumber"))->AsInteger()));
            RoomList->SetFiltered(true);
            FillPerDayRoomDays(*RoomList, *RoomListMemTable);
        }
    }
    if (cbShowHall->isChecked() && HallList)
        HallList->GetList(0, false);
    if (!APerDay) {
        layout.Show(S("RoomListSubReport"), cbShowRoom->isChecked());
        layout.Show(S("HallListSubReport"), cbShowHall->isChecked());
    }
    // The lists were read again: their firms' rows are found again at the first firm.
    FLayouts->FirmRows = TLayouts::TFirmRows();
}

void TArrangementReports::CollectFirmRows()
{
    TLayouts::TFirmRows& rows = FLayouts->FirmRows;
    const auto collect = [](TDataSet& AList, QHash<int, std::vector<TBookmark>>& AByFirm) {
        AList.SetFiltered(false);
        TField* reference = AList.FieldByName(S("ReferenceNumber"));
        for (AList.First(); !AList.Eof(); AList.Next())
            AByFirm[reference->AsInteger()].push_back(AList.GetBookmark());
    };
    ArrTable->SetIndexFieldNames(FirmLinesIndex());
    collect(*ArrTable, rows.Lines);
    if (cbShowRoom->isChecked() && RoomList)
        collect(*RoomList, rows.Rooms);
    if (cbShowHall->isChecked() && HallList)
        collect(*HallList, rows.Halls);
    rows.Collected = true;
    // The lines and halls sub-reports walk the printing firm's rows.
    const auto ofFirm = [this](QHash<int, std::vector<TBookmark>> TLayouts::TFirmRows::*AList) {
        return [this, AList] {
            const TLayouts::TFirmRows& r = FLayouts->FirmRows;
            return (r.*AList).value(r.Reference);
        };
    };
    FLayouts->FirmLines.SetRowSource(ofFirm(&TLayouts::TFirmRows::Lines));
    FLayouts->FirmHalls.SetRowSource(ofFirm(&TLayouts::TFirmRows::Halls));
}

void TArrangementReports::PrepareFirmSection()
{
    TLayouts& l = *FLayouts;
    const TFirmDayFamily family = ChosenFirmDayFamily();
    const bool dayFirm = family == TFirmDayFamily::DayFirm;
    const int reference = l.Firms.FieldByName(S("ReferenceNumber"))->AsInteger();
    const QString byReference = S("ReferenceNumber=") + QString::number(reference);
    const bool whole = ReferenceNumber_Mask->text().isEmpty();
    const QString date = dayFirm ? l.Firms.FieldByName(S("Date"))->AsString() : QString();
    ArrTable->ReportType = TSubReportType::artFirm_Day;
    // Firm/day over the period takes each firm's rows of the lists, found once per run.
    const bool byRows = whole && family == TFirmDayFamily::FirmDay;
    if (!byRows) {
        FLayouts->FirmLines.SetRowSource({});
        FLayouts->FirmHalls.SetRowSource({});
    } else if (!l.FirmRows.Collected) {
        CollectFirmRows();
    }
    l.FirmRows.Reference = reference;
    const auto firmRows = [reference](const QHash<int, std::vector<TBookmark>>& AList) {
        const auto found = AList.constFind(reference);
        return found == AList.cend() ? nullptr : &found.value();
    };
    // A list filtered to the firm, or shown whole; the view made once for each firm, as a
    // filter set on a filtered list remakes it (each list holds the whole period).
    const auto filterByFirm = [&](TDataSet& AList) {
        if (whole) {
            AList.SetFilter(byReference);
            AList.SetFiltered(true);
        } else {
            AList.SetFiltered(false);
        }
    };
    if (dayFirm) {
        ArrTable->SetFiltered(false);
        // The firm's lines of the row's day only, and every hall line of the firm.
        ArrTable->DoItRefAndDate(reference, FGuestNumber, TString::ToDateTime(date));
        if (cbShowHall->isChecked() && HallList)
            HallList->GetList(reference, false);
    } else if (!byRows) {
        filterByFirm(*ArrTable);
    }
    if (!byRows) {
        ArrTable->SetIndexFieldNames(FirmLinesIndex());
        ArrTable->First();
    } else if (const std::vector<TBookmark>* lines = firmRows(l.FirmRows.Lines)) {
        ArrTable->GotoBookmark(lines->front());
    }
    const auto onDay = [&date](TClientDataSet& ATable, const char* AField) {
        ATable.SetFilter(S(AField) + S(" = '") + date + QLatin1Char('\''));
        ATable.SetFiltered(true);
    };
    TArrangementLayout& layout = l.ByName.at(ChosenLayoutName());
    // Arrangement per day shows each day's pair as its setting places them.
    const auto show = [&layout, family](const char* ARole, bool AVisible) {
        if (family != TFirmDayFamily::PerDay)
            layout.Show(S(ARole), AVisible);
    };
    if (cbShowRoom->isChecked() && RoomList) {
        // A firm without room lines reads none.
        static const std::vector<TBookmark> noRows;
        const std::vector<TBookmark>* rooms = nullptr;
        if (byRows) {
            rooms = firmRows(l.FirmRows.Rooms);
            if (!rooms)
                rooms = &noRows;
        } else {
            filterByFirm(*RoomList);
            RoomList->SetIndexFieldNames(S("LineNumber"));
        }
        RoomListMemTable->SetFiltered(false);
        FillRoomDays(*RoomList, GetFromDate(), GetToDate(), !sbAllArrangement->isChecked(), *RoomListMemTable, rooms);
        if (dayFirm)
            onDay(*RoomListMemTable, "ArrivalDate");
        RoomListMemTable->First();
        show("RoomListSubReport", RoomListMemTable->RecordCount() > 0);
    } else {
        show("RoomListSubReport", false);
    }
    if (cbShowHall->isChecked() && HallList && byRows) {
        show("HallListSubReport", firmRows(l.FirmRows.Halls) != nullptr);
    } else if (cbShowHall->isChecked() && HallList) {
        if (!dayFirm)
            filterByFirm(*HallList);
        TDataSet* shown = HallList.get();
        if (family != TFirmDayFamily::FirmDay) {
            HallListMemTable->SetFiltered(false);
            FillHallDays(*HallList, *HallListMemTable);
            if (dayFirm)
                onDay(*HallListMemTable, "Date");
            shown = HallListMemTable.get();
        }
        shown->First();
        show("HallListSubReport", shown->RecordCount() > 0);
    } else {
        show("HallListSubReport", false);
    }
}

void TArrangementReports::ConfigureFirmDayLayout(const QString& AName)
{
    TArrangementLayout& l = FLayouts->ByName.at(AName);
    const TFirmDayFamily family = ChosenFirmDayFamily();
    const QString priceFormat = TMiscSMX::PriceDisplayFormat();
    const bool price = cbShowPrice->isChecked();
    for (TArrangementColumn& c : l.Columns) {
        c.Shown = true;
        if (c.Name.endsWith(S("Price"))) {
            for (TppComponent* part : c.Parts)
                if (auto* text = dynamic_cast<TppDBText*>(part))
                    text->SetDisplayFormat(priceFormat);
            // Without "Price" no price of a line or hall prints.
            c.Shown = price;
        }
    }
    l.ShowColumn(S("ArrangementListSubReport.HallNumber"), cbShowHallNumber->isChecked());
    l.ShowColumn(S("ArrangementListSubReport.Priority"), !cbPriority->isHidden());
    // The place column: the ware's PLU, the line's place text or its hall's name.
    TArrangementColumn* place = l.Column(S("ArrangementListSubReport.Place"));
    const bool plu = cbShowPLU->isChecked();
    const bool placeText = plu || cbShowPlaceText->isChecked();
    for (TppComponent* part : place->Parts) {
        if (auto* caption = dynamic_cast<TppLabel*>(part))
            caption->SetCaption(plu ? tr("PLU") : placeText ? tr("Place") : tr("Hall Name"));
        else if (auto* field = dynamic_cast<TppDBText*>(part))
            field->SetDataField(placeText ? S("PlaceText") : S("HallName"));
    }
    // Each sub-report's columns side by side from the left.
    std::map<QString, double> lefts;
    for (TArrangementColumn& c : l.Columns) {
        const QString sub = c.Name.section(u'.', 0, 0);
        double& left = lefts.try_emplace(sub, SubIndent).first->second;
        for (TppComponent* part : c.Parts)
            part->SetVisible(c.Shown);
        if (!c.Shown)
            continue;
        c.SetLeftAndWidth(left, c.Width);
        left += c.Width + ColumnGap;
    }
    // The lines first, or the rooms and halls first: the sub-reports stack by their tops.
    const bool linesFirst = THotelSetupTX::SettingBool(TSetting::hsShowArrLinesFirst);
    const bool rooms = cbShowRoom->isChecked(), halls = cbShowHall->isChecked();
    if (family == TFirmDayFamily::PerDay) {
        l.Show(S("RoomListSubReportHead"), rooms && !linesFirst);
        l.Show(S("HallListSubReportHead"), halls && !linesFirst);
        l.Show(S("RoomListSubReport"), rooms && linesFirst);
        l.Show(S("HallListSubReport"), halls && linesFirst);
    } else {
        const char* order[] = {"ArrangementListSubReport", "RoomListSubReport", "HallListSubReport"};
        const double lineTop = linesFirst ? 0 : 2 * OrderStep;
        for (auto [role, top] : {std::pair<const char*, double>{order[0], lineTop}, {order[1], linesFirst ? OrderStep : 0},
                                 {order[2], linesFirst ? 2 * OrderStep : OrderStep}}) {
            const auto range = l.Roles.equal_range(S(role));
            for (auto it = range.first; it != range.second; ++it)
                it->second->SetTop(top);
        }
    }
    TppGroup& day = *l.Groups[1];
    day.SetNewPage(sbPPDay->isChecked() && family == TFirmDayFamily::PerDay);
    FLayouts->Firms.SetDataSet(FirmList.get());
    FLayouts->FirmLines.SetDataSet(ArrTable.get());
    FLayouts->FirmRooms.SetDataSet(RoomListMemTable.get());
    FLayouts->FirmHalls.SetDataSet(family == TFirmDayFamily::FirmDay ? static_cast<TDataSet*>(HallList.get()) : HallListMemTable.get());
    if (RoomList)
        RoomList->SetIndexFieldNames(S("ArrivalDate"));
}
