// The counting of each statistics target over the month's guest list: who counts as a
// guest, a night, an arrival and a room, which country or country group a guest falls
// into, and where guests without one go. Each Gather operation fills the list and hands
// it to its Count operation, which reads only the list's rows, so that a hand-made list
// can be counted as well.
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"
#include "Units/reports/national_statistics/StateStikFormParts.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/DataSource.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/dataclasses/CountryGroupFX.h"
#include "Units/dataclasses/GuestTypeFX.h"
#include "Units/dataclasses/PointOfSalesFX.h"
#include "Units/lists/HeadLines.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reportframework/ReportProgress.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reservations/SegmentFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/DateTimeCL.h"
#include "Units/shell/VelkadoSplashUnit.h"
#include "Units/statistics/PurposeCodeFX.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QRadioButton>
#include <algorithm>

namespace {

using statestikform::PurposeGroupsMask;
using enum statestikform::TPurposeGroups;
// The purpose entries Denmark and the provincial bank count; Copenhagen counts more codes.
constexpr int MaxPurposeEntries = 5;
constexpr int MaxCopenhagenPurposes = 7;
// Copenhagen's weekend: Friday to Sunday.
const QString WeekendDays = QStringLiteral("567");
// The group number a guest without group counts under in Norway and Greenland is FCountryCount.
constexpr int NoGroup = 0;
// The Irish month: days 1 to 31 in five week groups.
constexpr int DaysInLongestMonth = 31;
constexpr int DaysPerWeekGroup = 7;
// The Irish run-time controls, in report units.
constexpr double IrishWidth = 15.081, IrishHeight = 3.26, IrishLeft = 18.521, IrishStep = 16.14;
constexpr double IrishDetailTop = 0, IrishWeekTop = 0.529, IrishMonthTop = 3.44;
constexpr int IrishFontSize = 8;

int I(const TDataSet& ARows, const char* AName) { return ARows.FieldByName(QString::fromLatin1(AName))->AsInteger(); }
QString S(const TDataSet& ARows, const char* AName) { return ARows.FieldByName(QString::fromLatin1(AName))->AsString(); }
void Add(TDataSet& ASet, const QString& AField, int AValue)
{
    TField* f = ASet.FieldByName(AField);
    f->SetAsInteger(f->AsInteger() + AValue);
}
void Add(TDataSet& ASet, const char* AField, int AValue) { Add(ASet, QString::fromLatin1(AField), AValue); }
void SetField(TDataSet& ASet, const char* AField, const Variant& AValue) { ASet.FieldByName(QString::fromLatin1(AField))->SetAsVariant(AValue); }

// The groups of a grouping in the order of its sort number.
struct TGroup {
    int Number = 0;
    QString Name, Code;
    int SortNumber = 0, SortNumber2 = 0;
};
std::vector<TGroup> Grouping(TGroupSortSearch AGrouping)
{
    TCountryGroupFX groups;
    groups.SelectByGroupSort(AGrouping);
    groups.Open();
    std::vector<TGroup> rows;
    TDataSet& d = *groups.ActiveDataset();
    for (d.First(); !d.Eof(); d.Next())
        rows.push_back({I(d, "GroupNumber"), S(d, "GroupName"), S(d, "GroupCode"), I(d, "GroupSortNumber"), I(d, "SortNumber2")});
    const bool second = AGrouping == TGroupSortSearch::gssGroupSort2;
    std::stable_sort(rows.begin(), rows.end(), [second](const TGroup& A, const TGroup& B) {
        return second ? A.SortNumber2 < B.SortNumber2 : A.SortNumber < B.SortNumber;
    });
    return rows;
}

// The active codes of a kind: number and text, in the select's order.
struct TCode {
    int Number;
    QString Text;
};
// Rows walked between two looks at the progress window's Cancel where the walk keeps
// the event loop waiting.
constexpr int RowsPerCancelCheck = 256;

std::vector<TCode> ReadCodes(TDataSet& ARows, const char* ANumber, const char* AText)
{
    std::vector<TCode> codes;
    for (ARows.First(); !ARows.Eof(); ARows.Next())
        codes.push_back({I(ARows, ANumber), S(ARows, AText)});
    return codes;
}

}   // namespace

// --- what every gathering shares

int TStatestik::HomeGroup()
{
    for (const TGroup& group : Grouping(TGroupSortSearch::gssGroupSort1))
        if (group.SortNumber == 1)
            return group.Number;
    return -1;
}

TDataSet& TStatestik::FillGuestList()
{
    TVelkadoSplash* splash = Splash();
    if (splash) {
        splash->SetCurrentItem(tr("Getting data from server.."));
        splash->show();
        splash->repaint();
    }
    QCoreApplication::processEvents();
    QueryReservations->DoIt();
    if (splash) {
        splash->SetCurrentPosition(0);
        splash->SetMaxPosition(QueryReservations->RecordCount());
        splash->repaint();
    }
    QueryReservations->First();
    return *QueryReservations;
}

void TStatestik::StepRow(bool AProcessMessages)
{
    TVelkadoSplash* splash = Splash();
    if (splash) {
        splash->StepIt(1);
        splash->repaint();
    }
    // Cancel is read between rows: at every row of the gatherings that let the event loop
    // run, and every few hundred rows of the others, which otherwise keep it waiting. With
    // the progress window up, only its Cancel takes input, so no second run starts midway.
    if (AProcessMessages && !(splash && splash->isVisible()))
        QCoreApplication::processEvents();
    if (AProcessMessages || ++FRowsSinceCancelCheck >= RowsPerCancelCheck) {
        FRowsSinceCancelCheck = 0;
        ReportProgress::CheckCancel(*this);
    }
}

bool TStatestik::CountedByHead(const THeadLines& AHeads, bool AProcessMessages)
{
    if (!AHeads.CountedByHead())
        return false;
    StepRow(AProcessMessages);
    return true;
}

void TStatestik::GatherCountry()
{
    if (rbDenmark->isChecked() || IsHoresta())
        GatherDenmark();
    else if (rbNorway->isChecked())
        GatherNorway();
    else if (rbGreenland->isChecked())
        GatherGreenland();
    else if (rbFaroeIslands->isChecked())
        GatherFaroeIslands();
    else if (rbIceland->isChecked())
        GatherIceland();
    else if (rbSweden->isChecked())
        GatherSweden();
    else if (rbFrance->isChecked())
        GatherFrance();
    else if (rbGermany->isChecked())
        GatherGermany();
    else if (rbIreland->isChecked())
        GatherIreland();
}

// --- Denmark and the two HORESTA banks

void TStatestik::GatherDenmark()
{
    // 1. HORESTA's days and their turnover.
    if (IsHoresta()) {
        if (FExportToFile)
            for (QDate day = QDateFromDateTime(GetFromDate()); day <= QDateFromDateTime(GetToDate()); day = day.addDays(1)) {
                FclDay->Append();
                FclDay->FieldByName(QStringLiteral("DateStamp"))->SetAsDateTime(DateTimeFromQDate(day));
                SetField(*FclDay, "SoldRooms", 0);
                for (const char* name : {"Logi", "Breakfast", "LogiExclBreakfast", "LogiExclBreakfastPerRoom"})
                    FclDay->FieldByName(QString::fromLatin1(name))->SetAsCurrency(Currency(0));
                FclDay->Post();
            }
        AddMISTurnoverPerDay(ReportFormParts::ObjectsCSV(*clbTurnoverGrpAccom), QStringLiteral("Logi"));
        AddMISTurnoverPerDay(ReportFormParts::ObjectsCSV(*clbTurnoverGrpBreakfast), QStringLiteral("Breakfast"));
    }
    // 2. and 3.
    PrepareGuestList();
    if (!CheckBoxOwnerReservation1->isHidden())
        QueryReservations->RoomCriteria.ReportOwnerReservation = ReportOwnerToggle::OwnerState(*CheckBoxOwnerReservation1);
    QueryReservations->HallCriteria.ReportCourseMainReservation = TReportOwnerReservation::rorExcluded;
    CountDenmark(FillGuestList());
}

void TStatestik::FillPurposeList()
{
    PurposeList.clear();
    PurposeOrder.clear();
    const int kind = THotelSetupTX::SettingInt(TSetting::hsPurposeGroups, 0) & PurposeGroupsMask;
    std::vector<TCode> codes;
    int most = MaxPurposeEntries;
    if (kind == pgGuestTypes) {
        TGuestTypeFX types;
        types.SelectOnlyActive();
        types.Open();
        codes = ReadCodes(*types.ActiveDataset(), "TypeNumber", "Text");
        FPurposeColumn = QStringLiteral("GuestTypeNumber");
    } else if (kind == pgSegments) {
        TSegmentFX segments;
        segments.SelectOnlyActive();
        segments.Open();
        codes = ReadCodes(*segments.ActiveDataset(), "Number", "Text");
        FPurposeColumn = QStringLiteral("SegmentsNumber");
    } else if (kind == pgPointsOfSale) {
        TPointOfSalesFX points;
        points.SelectOnlyActive();
        points.Open();
        codes = ReadCodes(*points.ActiveDataset(), "Number", "Text");
        FPurposeColumn = QStringLiteral("PointOfSaleNumber");
    } else {
        // Purpose codes (0, 4 and, as decided, any higher kind).
        TPurposeCodeFX purposes;
        purposes.SelectOnlyActive(-1, -1);
        if (rbHorestaCph->isChecked())
            most = MaxCopenhagenPurposes;
        else
            purposes.SelectOnlyParent();
        purposes.Open();
        codes = ReadCodes(*purposes.ActiveDataset(), "PurposeCodeNumber", "Text");
        FPurposeColumn = QStringLiteral("PurposeCodeNumber");
    }
    for (const TCode& code : codes) {
        if (int(PurposeOrder.size()) == most)
            break;
        PurposeOrder.push_back(QString::number(code.Number));
        PurposeList[PurposeOrder.back()] = 0;
    }
    if (PurposeOrder.empty()) {
        PurposeOrder.push_back(QStringLiteral("0"));
        PurposeList[PurposeOrder.back()] = 0;
    }
}

void TStatestik::CountDenmark(TDataSet& AList)
{
    fTotalRooms = fTotalNights = fTotalPaxArrival = fTotalPaxArrivalDK = FGuestWeekEnd = FGuestWeekDay = 0;
    // 4. and 5.
    FillPurposeList();
    const int home = HomeGroup();
    const bool horesta = IsHoresta(), copenhagen = rbHorestaCph->isChecked();
    TClientDataSet& groups = *CountryGroupDataSet;
    // 6.
    const THeadLines heads(AList, QStringLiteral("DateStamp"));
    for (AList.First(); !AList.Eof(); AList.Next()) {
        if (CountedByHead(heads, true))
            continue;
        const int pax = I(AList, "Pax"), rooms = I(AList, "NumberOfRooms"), group = I(AList, "GroupNumber");
        const QString night = S(AList, "DateStamp");
        fTotalRooms += rooms;
        fTotalNights += pax;
        if (IsArrival(night, S(AList, "ArrivalDate"))) {
            fTotalPaxArrival += pax;
            // Compared as whole numbers, so that every group number can be the home group.
            if (group == home)
                fTotalPaxArrivalDK += pax;
        }
        const QString code = QString::number(AList.FieldByName(FPurposeColumn)->AsInteger());
        auto entry = PurposeList.find(code);
        if (entry == PurposeList.end())
            entry = PurposeList.find(PurposeOrder.front());
        entry->second += horesta ? rooms : pax;
        if (copenhagen) {
            const TDateTime day = DateTimeFromQDate(QDate::fromString(night.left(8), QStringLiteral("yyyyMMdd")));
            if (FclDay->Locate(QStringLiteral("DateStamp"), Variant(day))) {
                FclDay->Edit();
            } else {
                FclDay->Append();
                FclDay->FieldByName(QStringLiteral("DateStamp"))->SetAsDateTime(day);
                SetField(*FclDay, "SoldRooms", 0);
            }
            Add(*FclDay, "SoldRooms", rooms);
            FclDay->Post();
            (TTDateTime::IsWeekend(day, WeekendDays) ? FGuestWeekEnd : FGuestWeekDay) += pax;
        }
        if (!groups.Locate(QStringLiteral("CountryNumber"), Variant(group))) {
            groups.SetIndexFieldNames(QStringLiteral("SortNumber"));
            groups.First();
        }
        if (!groups.Eof()) {
            groups.Edit();
            Add(groups, "Guests", pax);
            groups.Post();
        }
        StepRow(true);
    }
    // 7. Lodging without breakfast, per sold room.
    if (FclDay) {
        for (FclDay->First(); !FclDay->Eof(); FclDay->Next()) {
            FclDay->Edit();
            const Currency logi = FclDay->FieldByName(QStringLiteral("Logi"))->AsCurrency();
            FclDay->FieldByName(QStringLiteral("LogiExclBreakfast"))->SetAsCurrency(logi);
            const int sold = I(*FclDay, "SoldRooms");
            if (sold > 0)
                FclDay->FieldByName(QStringLiteral("LogiExclBreakfastPerRoom"))->SetAsCurrency(logi / Currency(sold));
            FclDay->Post();
        }
    }
    // 8.
    groups.SetIndexFieldNames(QStringLiteral("SortNumber"));
    groups.First();
}

// --- Norway

void TStatestik::GatherNorway()
{
    // 5. One row per guest and night, owner reservations included, no purpose setting.
    PrepareGuestList();
    QueryReservations->Criteria.PagePerDay = true;
    QueryReservations->RoomCriteria.ReportOwnerReservation = TReportOwnerReservation::rorIncluded;
    QueryReservations->RoomCriteria.UseAllPurpose = false;
    CountNorway(FillGuestList());
}

void TStatestik::CountNorway(TDataSet& AList)
{
    // 1.
    FLandCounter = 0;
    TClientDataSet& rows = *FinalList;
    rows.EmptyDataSet();
    // 2. The first two guest types by sort order.
    struct TType {
        int Number, Sort;
    };
    std::vector<TType> types;
    {
        TGuestTypeFX all;
        all.SelectAll();
        all.Open();
        TDataSet& d = *all.ActiveDataset();
        for (d.First(); !d.Eof(); d.Next())
            types.push_back({I(d, "TypeNumber"), I(d, "SortNumber")});
    }
    std::sort(types.begin(), types.end(), [](const TType& A, const TType& B) {
        return A.Sort != B.Sort ? A.Sort < B.Sort : A.Number < B.Number;
    });
    const int type1 = types.size() > 0 ? types[0].Number : -1, type2 = types.size() > 1 ? types[1].Number : -1;
    // 3.
    FIndland = FUdland = 0;
    const int homeCountry = THotelSetupTX::SettingInt(TSetting::hsCountryCode, 0);
    // 4. A row per group of the grouping in use.
    for (const TGroup& group : Grouping(FUseGroupSort2 ? TGroupSortSearch::gssGroupSort2 : TGroupSortSearch::gssGroupSort1)) {
        rows.Append();
        SetField(rows, "Row1PrintCountyName", group.Name);
        SetField(rows, "Row1CountryGroupNumber", group.Number);
        SetField(rows, "ShowNumber", FLandCounter + 3);
        SetField(rows, "NOStatXMLSortNumber", group.SortNumber2);
        SetField(rows, "Row1Count", 0);
        rows.Post();
        ++FLandCounter;
    }
    // 6. and 7.
    GuestType1 = GuestType2 = GuestType3 = 0;
    const THeadLines heads(AList, QStringLiteral("DateStamp"));
    for (AList.First(); !AList.Eof(); AList.Next()) {
        if (CountedByHead(heads, false))
            continue;
        const int pax = I(AList, "Pax");
        if (IsArrival(S(AList, "DateStamp"), S(AList, "ArrivalDate")))
            (I(AList, "CountryNumber") == homeCountry ? FIndland : FUdland) += pax;
        const int group = I(AList, "GroupNumber");
        CountryGroup = group == NoGroup ? FCountryCount : FUseGroupSort2 ? I(AList, "GroupNumber2") : group;
        const int type = I(AList, "GuestTypeNumber");
        (type == type1 ? GuestType1 : type == type2 ? GuestType2 : GuestType3) += pax;
        FNumberOfRooms += I(AList, "NumberOfRooms");
        if (rows.Locate(QStringLiteral("Row1CountryGroupNumber"), Variant(CountryGroup))) {
            rows.Edit();
            Add(rows, "Row1Count", pax);
            rows.Post();
        } else {
            TReportBuilderComponent::ShowMessage(tr("Not found"));
        }
        StepRow(false);
    }
    // 8.
    rows.SetIndexFieldNames(FUseGroupSort2 ? QStringLiteral("NOStatXMLSortNumber") : QStringLiteral("Row1CountryGroupNumber"));
    rows.First();
    DataSource3->SetDataSet(&rows);
}

// --- Sweden

void TStatestik::GatherSweden()
{
    // 1. One row per guest and night with the group columns, no purpose setting.
    PrepareGuestList();
    QueryReservations->Criteria.PagePerDay = true;
    QueryReservations->RoomCriteria.UseAllPurpose = false;
    QueryReservations->RoomCriteria.IncludeGroupName = true;
    QueryReservations->RoomCriteria.IncludeGroupCode = true;
    QueryReservations->RoomCriteria.IncludeGroupSortNumber = true;
    TDataSet& list = FillGuestList();
    // 2. Every room type (or none) checked: the lodging turnover of the whole hotel.
    const QString checked = ReportFormParts::ObjectsCSV(*RoomTypeList);
    const QString unchecked = ReportFormParts::ObjectsCSV(*RoomTypeList, false);
    FTotalPrice = checked.isEmpty() || unchecked.isEmpty() ? LodgingTurnover() : LodgingTurnoverByRoomType(checked);
    CountSweden(list);
}

void TStatestik::CountSweden(TDataSet& AList)
{
    // 3.
    const int homeCountry = THotelSetupTX::SettingInt(TSetting::hsCountryCode, 0);
    TClientDataSet &days = *kbmMemTable1, &arrivals = *kbmMemTable2, &kinds = *kbmMemTable3;
    // The split kind: the list's text and number columns and the active codes.
    const char *typeText = "PurposeText", *typeNumber = "PurposeCodeNumber";
    std::vector<TCode> active;
    if (rbGuestType->isChecked()) {
        typeText = "GuestType";
        typeNumber = "GuestTypeNumber";
        TGuestTypeFX codes;
        codes.SelectOnlyActive();
        codes.Open();
        active = ReadCodes(*codes.ActiveDataset(), "TypeNumber", "Text");
    } else if (rbSegments->isChecked()) {
        typeText = "MarketSegment";
        typeNumber = "SegmentsNumber";
        TSegmentFX codes;
        codes.SelectOnlyActive();
        codes.Open();
        active = ReadCodes(*codes.ActiveDataset(), "Number", "Text");
    } else if (rbPointOfSale->isChecked()) {
        typeText = "PointOfSale";
        typeNumber = "PointOfSaleNumber";
        TPointOfSalesFX codes;
        codes.SelectOnlyActive();
        codes.Open();
        active = ReadCodes(*codes.ActiveDataset(), "Number", "Text");
    } else {
        TPurposeCodeFX codes;
        codes.SelectOnlyActive(-1, -1);
        codes.Open();
        active = ReadCodes(*codes.ActiveDataset(), "PurposeCodeNumber", "Text");
    }
    const auto setGroup = [&days](const QString& AName, const QString& ACode, int ANumber, int ASort) {
        days.FieldByName(QStringLiteral("GroupName"))->SetAsString(AName);
        days.FieldByName(QStringLiteral("GroupCode"))->SetAsString(ACode);
        SetField(days, "GroupNumber", ANumber);
        SetField(days, "GroupSortNumber", ASort);
    };
    // 4.
    bool firstKnown = false;
    QString firstName, firstCode;
    int firstNumber = 0, firstSort = 0;
    const THeadLines heads(AList, QStringLiteral("DateStamp"));
    for (AList.First(); !AList.Eof(); AList.Next()) {
        if (CountedByHead(heads, false))
            continue;
        const int pax = I(AList, "Pax"), rooms = I(AList, "NumberOfRooms");
        const int day = DayOfRow(S(AList, "DateStamp"));
        if (I(AList, "GroupNumber") != NoGroup) {
            LastCountryGroupName = S(AList, "GroupName");
            LastCountryGroupSortNumber = I(AList, "GroupSortNumber");
            LastCountryGroupCode = S(AList, "GroupCode");
            LastCountryGroupNumber = I(AList, "GroupNumber");
        }
        if (!firstKnown && !LastCountryGroupName.isEmpty()) {
            firstKnown = true;
            firstName = LastCountryGroupName;
            firstCode = LastCountryGroupCode;
            firstNumber = LastCountryGroupNumber;
            firstSort = LastCountryGroupSortNumber;
        }
        if (days.Locate(QStringLiteral("Date;GroupNumber"), {Variant(day), Variant(LastCountryGroupNumber)})) {
            days.Edit();
        } else {
            days.Append();
            SetField(days, "Count", 0);
        }
        setGroup(LastCountryGroupName, LastCountryGroupCode, LastCountryGroupNumber, LastCountryGroupSortNumber);
        SetField(days, "Date", day);
        Add(days, "Count", pax);
        days.Post();

        if (arrivals.Locate(QStringLiteral("Date"), Variant(day))) {
            arrivals.Edit();
        } else {
            arrivals.Append();
            SetField(arrivals, "Date", day);
            for (const char* name : {"IndLand", "UdLand", "RoomCount"})
                SetField(arrivals, name, 0);
        }
        if (IsArrival(S(AList, "DateStamp"), S(AList, "ArrivalDate")))
            Add(arrivals, I(AList, "CountryNumber") == homeCountry ? "IndLand" : "UdLand", pax);
        Add(arrivals, "RoomCount", rooms);
        arrivals.Post();

        const QString type = S(AList, typeText);
        if (kinds.Locate(QStringLiteral("Date;Type"), {Variant(day), Variant(type)})) {
            kinds.Edit();
            Add(kinds, "Count", rooms);
        } else {
            kinds.Append();
            SetField(kinds, "Date", day);
            SetField(kinds, "Count", rooms);
            SetField(kinds, "TypeNumber", I(AList, typeNumber));
            kinds.FieldByName(QStringLiteral("Type"))->SetAsString(type);
        }
        kinds.Post();
        StepRow(false);
    }
    // 5. Every day of the longest month has a row in each table.
    AList.First();
    const QString firstType = AList.Eof() ? QString() : S(AList, typeText);
    for (int day = 1; day <= DaysInLongestMonth; ++day) {
        if (!days.Locate(QStringLiteral("Date"), Variant(day))) {
            days.Append();
            SetField(days, "Date", day);
            setGroup(firstName, firstCode, firstNumber, firstSort);
            days.Post();
        }
        if (!arrivals.Locate(QStringLiteral("Date"), Variant(day))) {
            arrivals.Append();
            SetField(arrivals, "Date", day);
            arrivals.Post();
        }
        if (!kinds.Locate(QStringLiteral("Date"), Variant(day))) {
            kinds.Append();
            SetField(kinds, "Date", day);
            kinds.FieldByName(QStringLiteral("Type"))->SetAsString(firstType);
            kinds.Post();
        }
    }
    // 6. A column for every group.
    for (const TGroup& group : Grouping(TGroupSortSearch::gssGroupSort1)) {
        days.Append();
        SetField(days, "Date", 1);
        setGroup(group.Name, group.Code, group.Number, group.SortNumber);
        days.Post();
    }
    // 7. A row for every active code of the split kind not yet counted.
    for (const TCode& code : active) {
        if (kinds.Locate(QStringLiteral("Type"), Variant(code.Text)))
            continue;
        kinds.Append();
        SetField(kinds, "Date", 1);
        SetField(kinds, "TypeNumber", code.Number);
        kinds.FieldByName(QStringLiteral("Type"))->SetAsString(code.Text);
        kinds.Post();
    }
    // 8.
    kinds.SetIndexFieldNames(QStringLiteral("TypeNumber"));
    kinds.First();
    arrivals.SetIndexFieldNames(QStringLiteral("Date"));
    arrivals.First();
}

// --- Greenland

void TStatestik::GatherGreenland()
{
    PrepareGuestList();
    CountGreenland(FillGuestList());
}

void TStatestik::CountGreenland(TDataSet& AList)
{
    // 1. and 2.
    fTotalPax = fTotalSleepOver = fTotalRooms = 0;
    PaxCount.assign(std::size_t(std::max(FCountryCount, 0) + 1), CountryPaxGL{});
    RoomCount.assign(RoomCountSlots, 0);
    for (const TGroup& group : Grouping(TGroupSortSearch::gssGroupSort1))
        if (CountryPaxGL* entry = PaxCountOf(group.Number)) {
            entry->CountryName = group.Name;
            entry->CountryCode = group.Code;
        }
    // 3. Guests without a group, and groups above the highest, count under the last entry.
    const THeadLines heads(AList, QStringLiteral("DateStamp"));
    for (AList.First(); !AList.Eof(); AList.Next()) {
        if (CountedByHead(heads, true))
            continue;
        const int pax = I(AList, "Pax"), rooms = I(AList, "NumberOfRooms");
        int group = I(AList, "GroupNumber");
        if (group == NoGroup || group > FCountryCount)
            group = FCountryCount;
        CountryPaxGL* entry = PaxCountOf(group);
        if (IsArrival(S(AList, "DateStamp"), S(AList, "ArrivalDate"))) {
            if (entry)
                entry->Arrival += pax;
            fTotalPax += pax;
        }
        if (entry)
            entry->Pax += pax;
        fTotalSleepOver += pax;
        AddRoomCount(DayOfRow(S(AList, "DateStamp")), rooms);
        fTotalRooms += rooms;
        StepRow(true);
    }
}

// --- the Faroe Islands

void TStatestik::GatherFaroeIslands()
{
    PrepareGuestList();
    CountFaroeIslands(FillGuestList());
}

void TStatestik::CountFaroeIslands(TDataSet& AList)
{
    fTotalRooms = 0;
    TClientDataSet& rows = *FinalList;
    const THeadLines heads(AList, QStringLiteral("DateStamp"));
    for (AList.First(); !AList.Eof(); AList.Next()) {
        if (CountedByHead(heads, false))
            continue;
        const int pax = I(AList, "Pax"), country = I(AList, "CountryNumber");
        if (country < 1) {
            // Without country: the first row in the current order (a row of its own at first).
            rows.First();
            if (rows.Eof()) {
                rows.Append();
                SetField(rows, "CountryNumber", 0);
                SetField(rows, "SortNumber", -1);
                rows.Post();
            }
        } else if (!rows.Locate(QStringLiteral("CountryNumber"), Variant(country))) {
            rows.Append();
            SetField(rows, "CountryNumber", country);
            rows.FieldByName(QStringLiteral("CountryName"))->SetAsString(S(AList, "CountryName"));
            SetField(rows, "SortNumber", -1);
            rows.Post();
        }
        rows.Edit();
        if (IsArrival(S(AList, "DateStamp"), S(AList, "ArrivalDate"))) {
            Add(rows, "ArrivalTotal", pax);
            const QString purpose = QStringLiteral("ArrivalPurpose%1").arg(I(AList, "PurposeCodeNumber"));
            if (rows.FindField(purpose))
                Add(rows, purpose, pax);
            else if (!FDefaultPurposeCode.isEmpty())
                Add(rows, FDefaultPurposeCode, pax);
        }
        Add(rows, "GuestNight", pax);
        Add(rows, "RoomNight", I(AList, "NumberOfRooms"));
        rows.Post();
        StepRow(false);
    }
    rows.SetIndexFieldNames(QStringLiteral("CountryName"));
    rows.First();
}

// --- Iceland

void TStatestik::GatherIceland()
{
    PrepareGuestList();
    CountIceland(FillGuestList());
}

void TStatestik::CountIceland(TDataSet& AList)
{
    fTotalRooms = 0;
    TClientDataSet &rows = *FinalList, &purposes = *FPurposeCL;
    const QDate first = QDateFromDateTime(GetFromDate()), last = QDateFromDateTime(GetToDate());
    // One row per guest and line: a named guest whose line's booking row is listed is one of
    // its persons, whatever its own dates.
    const THeadLines heads(AList, QString());
    for (AList.First(); !AList.Eof(); AList.Next()) {
        if (CountedByHead(heads, false))
            continue;
        const int pax = I(AList, "Pax"), country = I(AList, "CountryNumber"), rooms = I(AList, "NumberOfRooms");
        const QDate arrival = QDateFromDateTime(DateOf(AList.FieldByName(QStringLiteral("ArrivalDateTime"))->AsDateTime()));
        const QDate departure = QDateFromDateTime(DateOf(AList.FieldByName(QStringLiteral("DepartureDateTime"))->AsDateTime()));
        // 1. Arrivals of the month.
        if (arrival >= first && arrival <= last) {
            if (rows.Locate(QStringLiteral("CountryNumber"), Variant(country))) {
                rows.Edit();
                Add(rows, "Arrivals", pax);
            } else {
                rows.Append();
                SetField(rows, "CountryNumber", country);
                rows.FieldByName(QStringLiteral("CountryName"))->SetAsString(S(AList, "CountryName"));
                SetField(rows, "SortNumber", -1);
                SetField(rows, "Arrivals", pax);
                SetField(rows, "Guests", 0);
            }
            rows.Post();
        }
        // 2. Nights only under a country row, each night inside the period.
        if (rows.Locate(QStringLiteral("CountryNumber"), Variant(country))) {
            if (!purposes.Locate(QStringLiteral("Id"), Variant(AList.FieldByName(FpgFieldName)->AsInteger())))
                purposes.Last();
            for (QDate night = arrival; night < departure; night = night.addDays(1)) {
                if (night < first || night > last)
                    continue;
                fTotalRooms += rooms;
                rows.Edit();
                Add(rows, "Guests", pax);
                rows.Post();
                if (purposes.RecordCount() > 0) {
                    purposes.Edit();
                    Add(purposes, "Count", pax);
                    purposes.Post();
                }
            }
        }
        StepRow(false);
    }
    // 3.
    rows.SetIndexFieldNames(QStringLiteral("CountryName"));
    rows.First();
}

// --- France

void TStatestik::GatherFrance()
{
    PrepareGuestList();
    CountFrance(FillGuestList());
}

void TStatestik::CountFrance(TDataSet& AList)
{
    // 1.
    TClientDataSet& groups = *CountryGroupDataSet;
    groups.EmptyDataSet();
    fTotalSleepOver = fTotalPaxArrival = fTotalSleepOverFrance = fTotalPaxArrivalFrance = fTotalRooms = 0;
    RoomCount.assign(RoomCountSlots, 0);
    // 2.
    const int home = HomeGroup();
    const std::vector<TGroup> known = Grouping(TGroupSortSearch::gssGroupSort1);
    // 3.
    const THeadLines heads(AList, QStringLiteral("DateStamp"));
    for (AList.First(); !AList.Eof(); AList.Next()) {
        if (CountedByHead(heads, true))
            continue;
        const int pax = I(AList, "Pax"), group = I(AList, "GroupNumber"), rooms = I(AList, "NumberOfRooms");
        const bool arrival = IsArrival(S(AList, "DateStamp"), S(AList, "ArrivalDate"));
        if (group == home) {
            if (arrival)
                fTotalPaxArrivalFrance += pax;
            fTotalSleepOverFrance += pax;
        } else {
            if (groups.Locate(QStringLiteral("CountryNumber"), Variant(group))) {
                groups.Edit();
            } else {
                groups.Append();
                SetField(groups, "CountryNumber", group);
                SetField(groups, "Guests", 0);
                SetField(groups, "Arrivals", 0);
                const auto found = std::find_if(known.begin(), known.end(), [group](const TGroup& G) { return G.Number == group; });
                if (found != known.end()) {
                    groups.FieldByName(QStringLiteral("CountryName"))->SetAsString(found->Name);
                    groups.FieldByName(QStringLiteral("CountryGroupCode"))->SetAsString(found->Code);
                    SetField(groups, "SortNumber", found->SortNumber);
                }
            }
            if (arrival) {
                Add(groups, "Arrivals", pax);
                fTotalPaxArrival += pax;
            }
            Add(groups, "Guests", pax);
            fTotalSleepOver += pax;
            groups.Post();
        }
        AddRoomCount(DayOfRow(S(AList, "DateStamp")), rooms);
        fTotalRooms += rooms;
        StepRow(true);
    }
    // 4.
    groups.SetIndexFieldNames(QStringLiteral("SortNumber"));
    if (TppDBPipeline* p = Pipeline(QStringLiteral("ppDBPipelineFR")); p && !p->DataSet())
        p->SetDataSet(&groups);
    if (TCountryGroupFX* shared = TCountryGroupFX::Shared()) {
        TppDBPipeline* p = Pipeline(QStringLiteral("ppDBPipelineFRCountryGroup"));
        if (p && !p->DataSet())
            p->SetDataSet(shared->ActiveDataset());
        if (TDataSet* list = shared->ActiveDataset()) {
            if (auto* client = dynamic_cast<TClientDataSet*>(list))
                client->SetIndexFieldNames(QStringLiteral("GroupSortNumber"));
            list->First();
        }
    }
    groups.First();
}

// --- Germany

void TStatestik::GatherGermany()
{
    PrepareGuestList();
    CountGermany(FillGuestList());
}

void TStatestik::CountGermany(TDataSet& AList)
{
    // 1. and 2.
    fTotalNights = fTotalRooms = 0;
    TClientDataSet& groups = *CountryGroupDataSet;
    groups.EmptyDataSet();
    int catchAll = -1;
    for (const TGroup& group : Grouping(TGroupSortSearch::gssGroupSort1)) {
        groups.Append();
        groups.FieldByName(QStringLiteral("CountryName"))->SetAsString(group.Name);
        groups.FieldByName(QStringLiteral("CountryGroupCode"))->SetAsString(group.Code);
        SetField(groups, "SortNumber", group.SortNumber);
        SetField(groups, "CountryNumber", group.Number);
        SetField(groups, "Arrivals", 0);
        SetField(groups, "Guests", 0);
        groups.Post();
        catchAll = group.Number;
    }
    // 3.
    const THeadLines heads(AList, QStringLiteral("DateStamp"));
    for (AList.First(); !AList.Eof(); AList.Next()) {
        if (CountedByHead(heads, true))
            continue;
        const int pax = I(AList, "Pax");
        if (groups.Locate(QStringLiteral("CountryNumber"), Variant(I(AList, "GroupNumber"))) ||
            groups.Locate(QStringLiteral("CountryNumber"), Variant(catchAll))) {
            groups.Edit();
            if (IsArrival(S(AList, "DateStamp"), S(AList, "ArrivalDate")))
                Add(groups, "Arrivals", pax);
            Add(groups, "Guests", pax);
            groups.Post();
        }
        fTotalNights += pax;
        fTotalRooms += I(AList, "NumberOfRooms");
        StepRow(true);
    }
    // 4.
    groups.SetIndexFieldNames(QStringLiteral("SortNumber"));
    groups.First();
    if (TppDBPipeline* p = Pipeline(QStringLiteral("ppDBPipelineDK")); p && !p->DataSet())
        p->SetDataSet(&groups);
}

// --- Ireland

void TStatestik::GatherIreland()
{
    // 1.
    if (TppDBPipeline* p = Pipeline(QStringLiteral("ppDBPipelineIE")); p && !p->DataSet())
        p->SetDataSet(MemTableNight.get());
    PrepareGuestList();
    CountIreland(FillGuestList());
}

int TStatestik::IrishWeekGroup(int ADay) { return (ADay - 1) / DaysPerWeekGroup + 1; }

void TStatestik::CountIreland(TDataSet& AList)
{
    TClientDataSet& nights = *MemTableNight;
    const auto dayRow = [&nights](int ADay) {
        if (nights.Locate(QStringLiteral("Day"), Variant(ADay))) {
            nights.Edit();
            return;
        }
        nights.Append();
        SetField(nights, "Day", ADay);
        SetField(nights, "WeekGroup", IrishWeekGroup(ADay));
    };
    // 2.
    for (int day = 1; day <= DaysInLongestMonth; ++day) {
        dayRow(day);
        nights.Post();
    }
    // 3.
    const THeadLines heads(AList, QStringLiteral("DateStamp"));
    for (AList.First(); !AList.Eof(); AList.Next()) {
        if (CountedByHead(heads, false))
            continue;
        const int pax = I(AList, "Pax");
        const int day = QDate::fromString(S(AList, "DateStamp").left(8), QStringLiteral("yyyyMMdd")).day();
        dayRow(day);
        const QString field = QStringLiteral("Night%1").arg(I(AList, "GroupNumber"));
        Add(nights, nights.FindField(field) ? field : QStringLiteral("NightUnknown"), pax);
        Add(nights, "NightRooms", I(AList, "NumberOfRooms"));
        Add(nights, "NightTotal", pax);
        nights.Post();
        StepRow(false);
    }
    // 4.
    nights.SetIndexFieldNames(QStringLiteral("Day"));
    nights.First();
}

double TStatestik::IrishColumnLeft(int AColumn) { return IrishLeft + IrishStep * AColumn; }

double TStatestik::IrishColumnWidth() { return IrishWidth; }

void TStatestik::CreateIrishControls()
{
    TppDBPipeline* pipeline = Pipeline(QStringLiteral("ppDBPipelineIE"));
    TppBand *detail = IrishBand("ppDetailBand30"), *week = IrishBand("ppGroupFooterBand4"), *month = IrishBand("ppSummaryBand6");
    TppGroup* group = IrishGroup();
    int column = 0;
    for (int i = 0; i < MemTableNight->FieldCount(); ++i) {
        const QString field = MemTableNight->Fields(i)->FieldName();
        if (!field.startsWith(QLatin1String("Night")) || !field.mid(5).toInt())
            continue;
        const double left = IrishColumnLeft(column++);
        TppDBText* text = nullptr;
        SetupPPDBText(text, *detail, true, QStringLiteral("ppdbtIE") + field, field, pipeline, IrishHeight, left, IrishWidth,
                      IrishDetailTop, TppTextAlignment::taRightJustified, QString(), nullptr, false, IrishFontSize);
        TppDBCalc *weekSum = nullptr, *monthSum = nullptr;
        SetupPPDBCalc(weekSum, *week, true, QStringLiteral("ppdbCalcIE") + field, field, QStringLiteral("0"), pipeline, group,
                      TppTextAlignment::taRightJustified, TppCalcType::dcSum, IrishHeight, left, IrishWidth, IrishWeekTop, nullptr, true,
                      IrishFontSize);
        SetupPPDBCalc(monthSum, *month, true, QStringLiteral("ppdbCalcSummaryIE") + field, field, QStringLiteral("0"), pipeline, nullptr,
                      TppTextAlignment::taRightJustified, TppCalcType::dcSum, IrishHeight, left, IrishWidth, IrishMonthTop, nullptr, true,
                      IrishFontSize);
        ReportObj.push_back(text);
        ReportObj.push_back(weekSum);
        ReportObj.push_back(monthSum);
    }
}
