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

struct TFirmColumn {
    const char* Name;
    const char* Field;
    const char* Caption;
    double Width;
    A Alignment = A::taLeftJustified;
};

const TFirmColumn LineColumns[] = {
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

const TFirmColumn RoomColumns[] = {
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

const TFirmColumn HallColumns[] = {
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

// A sub-report with a bold title and its captions in the title band, its fields in the
// detail band; the columns are kept for the toggles.
TppReport& AddList(TArrangementLayout& ALayout, TppBand& ABand, const QString& AName, TppDBPipeline& APipeline, const QString& ATitle,
                   const TFirmColumn* AFirst, const TFirmColumn* ALast, double AWidth)
{
    TppSubReport& sub = ABand.AddSubReport(0, 0, AWidth);
    sub.SetName(AName);
    TppReport& r = sub.Report();
    r.SetName(AName);
    r.SetDataPipeline(&APipeline);
    TppBand& title = r.Title();
    title.SetHeight(2 * RowHeight + 1);
    TppLabel& caption = title.AddLabel(ATitle, 0, 0.5, 60);
    caption.SetName(AName + S("Title"));
    caption.Font().Bold = true;
    TppBand& d = r.Detail();
    d.SetHeight(RowHeight);
    double left = SubIndent;
    for (const TFirmColumn* c = AFirst; c != ALast; ++c) {
        const QString column = AName + QLatin1Char('.') + S(c->Name);
        TppLabel& label = title.AddLabel(QCoreApplication::translate("TArrangementReports", c->Caption), left, RowHeight + 0.5, c->Width,
                                         c->Alignment);
        label.SetName(S("lbl") + S(c->Name));
        label.Font().Bold = true;
        TppDBText& field = d.AddDBText(S(c->Field), left, 0, c->Width, c->Alignment);
        field.SetName(S("db") + S(c->Name));
        ALayout.Columns.push_back({column, {&label, &field}, c->Width});
        left += c->Width + ColumnGap;
    }
    ALayout.Roles.emplace(AName, &sub);
    return r;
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

void TArrangementReports::BuildFirmDayLayout(bool ALandscape)
{
    const QString name = ALandscape ? S("ppFirmDayReportLand") : S("ppFirmDayReport");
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

    // The firm's header, a new page per firm.
    TppGroup& firm = r.AddGroup(S("ShownName_Reference"));
    firm.SetNewPage(true);
    firm.Footer().SetHeight(0);
    TppBand& h = firm.Header();
    h.SetHeight(HeaderRows * RowHeight + 1);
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
    text("lblReference", half + 22, 0.5, 40, [this] {
        const QString reference = QString::number(FLayouts->Firms.FieldByName(S("ReferenceNumber"))->AsInteger());
        return tr("Ref. no.: ") + reference + (FGuestNumber >= 1 ? QLatin1Char('/') + QString::number(FGuestNumber) : QString());
    }).Font().Bold = true;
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
    TppLabel& resType = text("lblResType", half, 3 * RowHeight + 0.5, half, [f] { return tr("Res. type:") + QLatin1Char(' ') + f->ReservationTypeString; });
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
    h.BeforePrint = [this, &h, &resType] {
        // Reset first: a firm without a record must not show the firm before.
        FLayouts->FullFirmData = TFullFirmData();
        FLayouts->FullFirmData = TArrangementFirms::GetFullData(FLayouts->Firms.FieldByName(S("ReferenceNumber"))->AsInteger(), false, -1);
        const TFullFirmData& data = FLayouts->FullFirmData;
        FLayouts->FirmTexts = FirmHeaderTexts(data, THotelSetupTX::SettingBool(TSetting::hsArrReportShowEmail));
        resType.SetVisible(cbIncludeResType->isChecked());
        const std::pair<const QCheckBox*, QString> shown[] = {
            {cbShowResNotes, data.ReceptionNote}, {cbShowArrangementNotes, data.ArrangementNote}, {cbShowSalesNote, data.SalesNote}};
        const char* names[] = {"mmReceptionNote", "mmArrangementNote", "mmSalesNote"};
        for (int i = 0; i < 3; ++i)
            h.FindComponent(S(names[i]))->SetVisible(shown[i].first->isChecked() && !shown[i].second.trimmed().isEmpty());
    };

    // The firm's lines, rooms and halls under its header.
    TppBand& d = r.Detail();
    d.SetHeight(0);
    d.BeforePrint = [this] { PrepareFirmSection(); };

    TppReport& lines = AddList(l, d, S("ArrangementListSubReport"), FLayouts->FirmLines, tr("Arrangement"), std::begin(LineColumns),
                               std::end(LineColumns), width);
    TppGroup& day = lines.AddGroup(S("Date"));
    day.Footer().SetHeight(0);
    TppBand& dayHeader = day.Header();
    dayHeader.SetHeight(RowHeight + 1);
    TppDBText& title = dayHeader.AddDBText(S("Date"), 0, 0.5, width);
    title.SetName(S("dbDayTitle"));
    title.Font().Bold = true;
    title.OnGetText = [this](QString& AText) {
        AText = FirmDayTitle(FLayouts->FirmLines.FieldByName(S("Date"))->AsString(),
                             FLayouts->FirmLines.FieldByName(S("ReferenceNumber"))->AsInteger());
    };
    TppBand& lineDetail = lines.Detail();
    TppDBMemo& note = lineDetail.AddDBMemo(S("Note"), 20, RowHeight, width - 20, 0);
    note.SetName(S("mmLineNote"));
    note.Font().Italic = true;
    lineDetail.BeforePrint = [this, &note] {
        note.SetVisible(cbIncludeNotes->isChecked() && !FLayouts->FirmLines.FieldByName(S("Note"))->AsString().trimmed().isEmpty());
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

    TppReport& rooms = AddList(l, d, S("RoomListSubReport"), FLayouts->FirmRooms, tr("Rooms"), std::begin(RoomColumns),
                               std::end(RoomColumns), width);
    FieldOf(rooms, "ArrivalDate")->OnGetText = [](QString& AText) { AText = ShortDate(AText); };
    FieldOf(rooms, "ArrivalDay")->OnGetText = [](QString& AText) { AText = AText.left(DayNameLength); };

    TppReport& halls = AddList(l, d, S("HallListSubReport"), FLayouts->FirmHalls, tr("Halls"), std::begin(HallColumns),
                               std::end(HallColumns), width);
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
    l.Groups = {&firm, &day};

    // The first pass orders the lines by firm and day, as the firms print.
    r.OnStartFirstPass = [this] {
        if (!ReferenceNumber_Mask->text().isEmpty())
            return;
        const bool p = !cbPriority->isHidden() && cbArrLinesSortByPriority->isChecked();
        ArrTable->SetIndexFieldNames(p ? S("ShownName;ReferenceNumber;Date;Priority;OrderCol;Time")
                                     : rbArrLinesWareGrpNumber->isChecked()
                                         ? S("ShownName;ReferenceNumber;Date;WareGroupSortNumber;WareSortNumber;OrderCol;Time")
                                         : S("ShownName;ReferenceNumber;Date;OrderCol;Time"));
    };
}

void TArrangementReports::PrepareFirmSection()
{
    TLayouts& l = *FLayouts;
    const int reference = l.Firms.FieldByName(S("ReferenceNumber"))->AsInteger();
    const QString byReference = S("ReferenceNumber=") + QString::number(reference);
    const bool whole = ReferenceNumber_Mask->text().isEmpty();
    ArrTable->ReportType = TSubReportType::artFirm_Day;
    ArrTable->SetFiltered(false);
    if (whole) {
        ArrTable->SetFilter(byReference);
        ArrTable->SetFiltered(true);
    }
    ArrTable->SetIndexFieldNames(FirmLinesIndex());
    ArrTable->First();
    const auto filterByFirm = [&](TDataSet& AList) {
        AList.SetFiltered(false);
        if (whole) {
            AList.SetFilter(byReference);
            AList.SetFiltered(true);
        }
    };
    TArrangementLayout& layout = l.ByName.at(ChosenLayoutName());
    const auto show = [&layout](const char* ARole, bool AVisible) { layout.Show(S(ARole), AVisible); };
    if (cbShowRoom->isChecked() && RoomList) {
        filterByFirm(*RoomList);
        RoomList->SetIndexFieldNames(S("LineNumber"));
        FillRoomDays(*RoomList, GetFromDate(), GetToDate(), !sbAllArrangement->isChecked(), *RoomListMemTable);
        RoomListMemTable->First();
        show("RoomListSubReport", RoomListMemTable->RecordCount() > 0);
    } else {
        show("RoomListSubReport", false);
    }
    if (cbShowHall->isChecked() && HallList) {
        filterByFirm(*HallList);
        HallList->First();
        show("HallListSubReport", HallList->RecordCount() > 0);
    } else {
        show("HallListSubReport", false);
    }
}

void TArrangementReports::ConfigureFirmDayLayout(const QString& AName)
{
    TArrangementLayout& l = FLayouts->ByName.at(AName);
    const QString priceFormat = TMiscSMX::PriceDisplayFormat();
    const bool price = cbShowPrice->isChecked();
    for (TArrangementColumn& c : l.Columns) {
        c.Shown = true;
        if (c.Name.endsWith(S("Price")))
            for (TppComponent* part : c.Parts)
                if (auto* text = dynamic_cast<TppDBText*>(part))
                    text->SetDisplayFormat(priceFormat);
    }
    for (const char* c : {"ArrangementListSubReport.Price", "ArrangementListSubReport.TotalPrice", "HallListSubReport.Price",
                          "HallListSubReport.TotalPrice"})
        l.ShowColumn(S(c), price);
    l.ShowColumn(S("ArrangementListSubReport.HallNumber"), cbShowHallNumber->isChecked());
    l.ShowColumn(S("ArrangementListSubReport.Priority"), !cbPriority->isHidden());
    // The place column: the ware's PLU, the line's place text or its hall's name.
    TArrangementColumn* place = l.Column(S("ArrangementListSubReport.Place"));
    auto* caption = dynamic_cast<TppLabel*>(place->Parts.front());
    auto* field = dynamic_cast<TppDBText*>(place->Parts.back());
    if (cbShowPLU->isChecked()) {
        caption->SetCaption(tr("PLU"));
        field->SetDataField(S("PlaceText"));
    } else if (cbShowPlaceText->isChecked()) {
        caption->SetCaption(tr("Place"));
        field->SetDataField(S("PlaceText"));
    } else {
        caption->SetCaption(tr("Hall Name"));
        field->SetDataField(S("HallName"));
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
    const char* order[] = {"ArrangementListSubReport", "RoomListSubReport", "HallListSubReport"};
    const double lineTop = linesFirst ? 0 : 2 * OrderStep;
    for (auto [role, top] : {std::pair<const char*, double>{order[0], lineTop}, {order[1], linesFirst ? OrderStep : 0},
                             {order[2], linesFirst ? 2 * OrderStep : OrderStep}}) {
        const auto range = l.Roles.equal_range(S(role));
        for (auto it = range.first; it != range.second; ++it)
            it->second->SetTop(top);
    }
    TppGroup& day = *l.Groups[1];
    day.SetNewPage(sbPPDay->isChecked());
    FLayouts->Firms.SetDataSet(FirmList.get());
    FLayouts->FirmLines.SetDataSet(ArrTable.get());
    FLayouts->FirmRooms.SetDataSet(RoomListMemTable.get());
    FLayouts->FirmHalls.SetDataSet(HallList.get());
    if (RoomList)
        RoomList->SetIndexFieldNames(S("ArrivalDate"));
}
