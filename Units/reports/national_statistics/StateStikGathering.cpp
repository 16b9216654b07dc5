// The datasets of the statistics targets, the month's guest list and the two turnover figures.
// A dataset is made by the first run that needs it and emptied by later runs; FinalList is
// made again when a run needs another of its three shapes.
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"
#include "Units/reports/national_statistics/StateStikFormParts.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/DataSource.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/dataclasses/CountryGroupFX.h"
#include "Units/dataclasses/GuestTypeFX.h"
#include "Units/dataclasses/PointOfSalesFX.h"
#include "Units/economy/TransactionFX.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reservations/SegmentFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/statistics/MISTableFX.h"
#include "Units/statistics/PurposeCodeFX.h"

#include <QRadioButton>
#include <algorithm>
#include <cmath>

namespace {

constexpr int NameSize = 40;
constexpr int ShortNameSize = 30;
constexpr int CodeSize = 5;
constexpr int GroupTextSize = 20;
constexpr int PurposeNameSize = 100;
using statestikform::PurposeGroupsMask;
using enum statestikform::TPurposeGroups;

void AddInteger(TClientDataSet& ASet, const QString& AName) { ASet.FieldDefs().Add(AName, TFieldType::ftInteger); }
void AddText(TClientDataSet& ASet, const QString& AName, int ASize) { ASet.FieldDefs().Add(AName, TFieldType::ftString, ASize); }

// The groups of the first grouping in the order of their sort numbers.
struct TGroupRow {
    int Number;
    QString Name;
    QString Code;
    int SortNumber;
};
std::vector<TGroupRow> FirstGrouping()
{
    TCountryGroupFX groups;
    groups.SelectByGroupSort(TGroupSortSearch::gssGroupSort1);
    groups.Open();
    std::vector<TGroupRow> rows;
    TDataSet& d = *groups.ActiveDataset();
    for (d.First(); !d.Eof(); d.Next())
        rows.push_back({d.FieldByName(QStringLiteral("GroupNumber"))->AsInteger(), d.FieldByName(QStringLiteral("GroupName"))->AsString(),
                        d.FieldByName(QStringLiteral("GroupCode"))->AsString(),
                        d.FieldByName(QStringLiteral("GroupSortNumber"))->AsInteger()});
    std::stable_sort(rows.begin(), rows.end(), [](const TGroupRow& A, const TGroupRow& B) { return A.SortNumber < B.SortNumber; });
    return rows;
}

void Bind(TppDBPipeline* APipeline, TDataSet* ASet)
{
    if (APipeline)
        APipeline->SetDataSet(ASet);
}

}   // namespace

void TStatestik::PrepareStatisticDatasets()
{
    if (rbIreland->isChecked())
        PrepareIrelandNights();
    else if (rbDenmark->isChecked() || rbFrance->isChecked() || IsHoresta() || rbGermany->isChecked())
        PrepareCountryGroupDataSet();
    else if (rbFaroeIslands->isChecked())
        PrepareFaroeList();
    else if (rbIceland->isChecked())
        PrepareIcelandLists();
    else if (rbNorway->isChecked() || rbSweden->isChecked() || rbGreenland->isChecked())
        PrepareNorwayLists();
    // HORESTA's day rows.
    if (IsHoresta()) {
        if (FclDay) {
            FclDay->EmptyDataSet();
        } else {
            FclDay = std::make_unique<TClientDataSet>();
            FclDay->FieldDefs().Add(QStringLiteral("DateStamp"), TFieldType::ftDateTime);
            AddInteger(*FclDay, QStringLiteral("SoldRooms"));
            for (const char* name : {"Logi", "Breakfast", "LogiExclBreakfast", "LogiExclBreakfastPerRoom"})
                FclDay->FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftCurrency);
            FclDay->CreateDataSet();
            FclDay->SetIndexFieldNames(QStringLiteral("DateStamp"));
            Bind(Pipeline(QStringLiteral("ppDBPipelineHorestaSoldRooms")), FclDay.get());
        }
    }
}

void TStatestik::PrepareIrelandNights()
{
    if (MemTableNight) {
        MemTableNight->EmptyDataSet();
        return;
    }
    MemTableNight = std::make_unique<TClientDataSet>();
    AddInteger(*MemTableNight, QStringLiteral("Day"));
    AddInteger(*MemTableNight, QStringLiteral("WeekGroup"));
    int columns = 0;
    for (const TGroupRow& group : FirstGrouping()) {
        if (columns == MaxIrishNightGroups)
            break;
        AddInteger(*MemTableNight, QStringLiteral("Night%1").arg(group.Number));
        ++columns;
    }
    for (const char* name : {"NightUnknown", "NightTotal", "NightRooms"})
        AddInteger(*MemTableNight, QString::fromLatin1(name));
    MemTableNight->CreateDataSet();
    Bind(Pipeline(QStringLiteral("ppDBPipelineIE")), MemTableNight.get());
    // The layout's columns of the groups, kept for every later Irish run.
    CreateIrishControls();
}

void TStatestik::PrepareCountryGroupDataSet()
{
    if (CountryGroupDataSet) {
        CountryGroupDataSet->EmptyDataSet();
    } else {
        CountryGroupDataSet = std::make_unique<TClientDataSet>();
        AddInteger(*CountryGroupDataSet, QStringLiteral("CountryNumber"));
        AddText(*CountryGroupDataSet, QStringLiteral("CountryName"), ShortNameSize);
        AddInteger(*CountryGroupDataSet, QStringLiteral("Guests"));
        AddInteger(*CountryGroupDataSet, QStringLiteral("SortNumber"));
        AddInteger(*CountryGroupDataSet, QStringLiteral("Arrivals"));
        AddText(*CountryGroupDataSet, QStringLiteral("CountryGroupCode"), CodeSize);
        CountryGroupDataSet->CreateDataSet();
    }
    TClientDataSet& d = *CountryGroupDataSet;
    for (const TGroupRow& group : FirstGrouping()) {
        d.Append();
        d.FieldByName(QStringLiteral("CountryNumber"))->SetAsInteger(group.Number);
        d.FieldByName(QStringLiteral("CountryName"))->SetAsString(group.Name);
        d.FieldByName(QStringLiteral("SortNumber"))->SetAsInteger(group.SortNumber);
        d.Post();
    }
    for (const char* name : {"ppDBPipelineDK", "ppDBPipelineFR"}) {
        TppDBPipeline* p = Pipeline(QString::fromLatin1(name));
        if (p && !p->DataSet())
            p->SetDataSet(&d);
    }
}

bool TStatestik::ReuseFinalList(TFinalListShape AShape)
{
    if (FinalList && FFinalListShape == AShape) {
        FinalList->EmptyDataSet();
        return true;
    }
    // Another shape: the list is made again for this one, and nothing reads the old one.
    for (TDataSource* source : {CountryDatasource, DataSource3})
        if (source->DataSet() == FinalList.get())
            source->SetDataSet(nullptr);
    for (const char* name : {"ppDBPipeline1", "ppDBPipelineFO", "ppDBPipelineISNights", "ppDBPipelineGL"}) {
        TppDBPipeline* pipeline = Pipeline(QString::fromLatin1(name));
        if (pipeline && pipeline->DataSet() == FinalList.get())
            pipeline->SetDataSet(nullptr);
    }
    FinalList = std::make_unique<TClientDataSet>();
    FFinalListShape = AShape;
    return false;
}

void TStatestik::PrepareFaroeList()
{
    if (ReuseFinalList(TFinalListShape::flsFaroe))
        return;
    FDefaultPurposeCode.clear();
    TClientDataSet& d = *FinalList;
    AddInteger(d, QStringLiteral("CountryNumber"));
    AddText(d, QStringLiteral("CountryName"), ShortNameSize);
    AddInteger(d, QStringLiteral("SortNumber"));
    TPurposeCodeFX purposes;
    purposes.SelectOnlyActive(-1, -1);
    purposes.SelectOnlyParent();
    purposes.Open();
    TDataSet& rows = *purposes.ActiveDataset();
    int fields = 0;
    for (int column = 0; column < MaxFaroePurposeFields; ++column)
        BindFaroePurposeColumn(column, QString());
    for (rows.First(); !rows.Eof() && fields < MaxFaroePurposeFields; rows.Next()) {
        const QString name = QStringLiteral("ArrivalPurpose%1").arg(rows.FieldByName(QStringLiteral("PurposeCodeNumber"))->AsInteger());
        AddInteger(d, name);
        BindFaroePurposeColumn(fields, name);
        if (fields == 0)
            FDefaultPurposeCode = name;
        ++fields;
    }
    for (const char* name : {"ArrivalTotal", "GuestNight", "RoomNight"})
        AddInteger(d, QString::fromLatin1(name));
    d.CreateDataSet();
    Bind(Pipeline(QStringLiteral("ppDBPipelineFO")), &d);
}

void TStatestik::PrepareIcelandLists()
{
    if (FPurposeCL) {
        FPurposeCL->SetIndexFieldNames(QString());
        FPurposeCL->EmptyDataSet();
    } else {
        FPurposeCL = std::make_unique<TClientDataSet>();
        AddInteger(*FPurposeCL, QStringLiteral("Id"));
        AddText(*FPurposeCL, QStringLiteral("Name"), PurposeNameSize);
        AddInteger(*FPurposeCL, QStringLiteral("Count"));
        AddInteger(*FPurposeCL, QStringLiteral("Sort"));
        FPurposeCL->CreateDataSet();
        Bind(Pipeline(QStringLiteral("ppDBPipelineISPurpose")), FPurposeCL.get());
    }
    // The split kind: above 4 counts as purpose codes.
    const int kind = THotelSetupTX::SettingInt(TSetting::hsPurposeGroups, 0) & PurposeGroupsMask;
    const auto fill = [this](TDataSet& ARows, const char* AKey, const char* AText) {
        for (ARows.First(); !ARows.Eof(); ARows.Next()) {
            FPurposeCL->Append();
            FPurposeCL->FieldByName(QStringLiteral("Id"))->SetAsInteger(ARows.FieldByName(QString::fromLatin1(AKey))->AsInteger());
            FPurposeCL->FieldByName(QStringLiteral("Name"))->SetAsString(ARows.FieldByName(QString::fromLatin1(AText))->AsString());
            FPurposeCL->FieldByName(QStringLiteral("Sort"))->SetAsInteger(ARows.FieldByName(QStringLiteral("SortNumber"))->AsInteger());
            FPurposeCL->FieldByName(QStringLiteral("Count"))->SetAsInteger(0);
            FPurposeCL->Post();
        }
    };
    if (kind == pgGuestTypes) {
        TGuestTypeFX types;
        types.SelectOnlyActive();
        types.Open();
        fill(*types.ActiveDataset(), "TypeNumber", "Text");
        FpgFieldName = QStringLiteral("GuestTypeNumber");
    } else if (kind == pgSegments) {
        TSegmentFX segments;
        segments.SelectOnlyActive();
        segments.Open();
        fill(*segments.ActiveDataset(), "Number", "Text");
        FpgFieldName = QStringLiteral("SegmentsNumber");
    } else if (kind == pgPointsOfSale) {
        TPointOfSalesFX points;
        points.SelectOnlyActive();
        points.Open();
        fill(*points.ActiveDataset(), "Number", "Text");
        FpgFieldName = QStringLiteral("PointOfSaleNumber");
    } else {
        TPurposeCodeFX purposes;
        purposes.SelectOnlyActive(-1, -1);
        purposes.Open();
        fill(*purposes.ActiveDataset(), "PurposeCodeNumber", "Text");
        FpgFieldName = QStringLiteral("PurposeCodeNumber");
    }
    FPurposeCL->SetIndexFieldNames(QStringLiteral("Sort"));

    if (ReuseFinalList(TFinalListShape::flsIceland))
        return;
    TClientDataSet& d = *FinalList;
    AddInteger(d, QStringLiteral("CountryNumber"));
    AddText(d, QStringLiteral("CountryName"), ShortNameSize);
    AddInteger(d, QStringLiteral("Guests"));
    AddInteger(d, QStringLiteral("SortNumber"));
    AddInteger(d, QStringLiteral("Arrivals"));
    d.CreateDataSet();
    Bind(Pipeline(QStringLiteral("ppDBPipelineISNights")), &d);
}

void TStatestik::PrepareNorwayLists()
{
    const bool reused = ReuseFinalList(TFinalListShape::flsNorway);
    if (!reused) {
        TClientDataSet& d = *FinalList;
        for (int row = 1; row <= 3; ++row) {
            AddText(d, QStringLiteral("Row%1PrintCountyName").arg(row), NameSize);
            AddInteger(d, QStringLiteral("Row%1CountryGroupNumber").arg(row));
            AddInteger(d, QStringLiteral("Row%1Count").arg(row));
        }
        for (const char* name : {"Row1SortNumber", "ShowNumber", "NOStatXMLSortNumber"})
            AddInteger(d, QString::fromLatin1(name));
        d.CreateDataSet();
        CountryDatasource->SetDataSet(&d);
        Bind(Pipeline(QStringLiteral("ppDBPipeline1")), &d);
        Bind(Pipeline(QStringLiteral("ppDBPipelineGL")), &d);
    }
    if (kbmMemTable1) {
        for (TClientDataSet* set : {kbmMemTable1.get(), kbmMemTable2.get(), kbmMemTable3.get()})
            set->EmptyDataSet();
    } else {
        kbmMemTable1 = std::make_unique<TClientDataSet>();
        AddText(*kbmMemTable1, QStringLiteral("GroupName"), GroupTextSize);
        AddText(*kbmMemTable1, QStringLiteral("GroupCode"), GroupTextSize);
        for (const char* name : {"Date", "GroupSortNumber", "GroupNumber", "Count"})
            AddInteger(*kbmMemTable1, QString::fromLatin1(name));
        kbmMemTable1->CreateDataSet();
        kbmMemTable2 = std::make_unique<TClientDataSet>();
        for (const char* name : {"IndLand", "UdLand", "Date", "RoomCount"})
            AddInteger(*kbmMemTable2, QString::fromLatin1(name));
        kbmMemTable2->CreateDataSet();
        kbmMemTable3 = std::make_unique<TClientDataSet>();
        AddInteger(*kbmMemTable3, QStringLiteral("Count"));
        AddText(*kbmMemTable3, QStringLiteral("Type"), GroupTextSize);
        AddInteger(*kbmMemTable3, QStringLiteral("Date"));
        AddInteger(*kbmMemTable3, QStringLiteral("TypeNumber"));
        kbmMemTable3->CreateDataSet();
        DataSource4->SetDataSet(kbmMemTable2.get());
        DataSource5->SetDataSet(kbmMemTable3.get());
        Bind(Pipeline(QStringLiteral("ppDBPipeline6")), kbmMemTable2.get());
        Bind(Pipeline(QStringLiteral("ppDBPipeline7")), kbmMemTable3.get());
    }
    // Sweden reads its day-and-group rows, whatever Norway pointed the source at.
    DataSource3->SetDataSet(kbmMemTable1.get());
    Bind(Pipeline(QStringLiteral("ppDBPipeline5")), kbmMemTable1.get());
}

void TStatestik::PrepareGuestList()
{
    QueryReservations.reset();
    auto list = std::make_unique<TMemQueryTable>();
    TListCriteria& c = list->Criteria;
    list->RoomCriteria.Optimized = true;
    c.FromDate = GetFromDate();
    c.ToDate = GetToDate();
    c.SetArrivalTime(QStringLiteral("23:59"));
    c.QueryType = TQueryType::qtInHouse;
    c.BookingType = TBookingType::btRooms;
    list->RoomCriteria.IncludeDayReservations = false;
    c.IncludeSingle = c.IncludeGroups = c.IncludeDayroom = c.IncludeConference = c.IncludeWalkin = c.IncludeMeetings =
        c.IncludeOther1 = c.IncludeOther2 = true;
    c.IncludeConfirmed = c.IncludeProvisional = c.IncludeGuaranteed = c.IncludeInHouse = c.IncludeOutOfHouse = true;
    c.IncludeWaitinglist = c.IncludeTentativ = c.IncludeXCancelled = c.IncludeNoShow = false;
    c.PagePerDay = !rbIceland->isChecked();
    c.IncludeNotes = false;
    list->RoomCriteria.ShowPrices = false;
    list->RoomCriteria.CalcProductPrice = false;
    c.HotelNumbers = QString::number(FHotelNumber);
    c.RoomTypeCSV = ReportFormParts::ObjectsCSV(*RoomTypeList);
    list->RoomCriteria.UseAllPurpose = rbHorestaCph->isChecked();
    QueryReservations = std::move(list);
}

void TStatestik::AddMISTurnoverPerDay(const QString& ATurnoverGroupCSV, const QString& AField)
{
    TMISTableFX mis;
    mis.SelectForHoresta(ATurnoverGroupCSV, FHotelCustomerNumber, GetFromDate(), GetToDate(), MISTableFX::TGroupByType::gbtDay,
                         AField == QLatin1String("Logi"), FInclProv);
    mis.Open();
    TDataSet& rows = *mis.ActiveDataset();
    TClientDataSet& days = *FclDay;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TField* stamp = rows.FieldByName(QStringLiteral("DateStamp"));
        const TDateTime day = stamp->DataType() == TFieldType::ftString
                                  ? DateTimeFromQDate(QDate::fromString(stamp->AsString(), QStringLiteral("yyyyMMdd")))
                                  : DateOf(stamp->AsDateTime());
        const Currency turnover = rows.FieldByName(QStringLiteral("Turnover"))->AsCurrency();
        if (days.Locate(QStringLiteral("DateStamp"), {Variant(day)})) {
            days.Edit();
            days.FieldByName(AField)->SetAsCurrency(days.FieldByName(AField)->AsCurrency() + turnover);
        } else {
            days.Append();
            days.FieldByName(QStringLiteral("DateStamp"))->SetAsDateTime(day);
            days.FieldByName(AField)->SetAsCurrency(turnover);
        }
        days.Post();
    }
}

int TStatestik::LodgingTurnover() const
{
    const Set<TWareGroupType> kinds = rbSweden->isChecked() ? Set<TWareGroupType>{TWareGroupType::wgtRooms, TWareGroupType::wgtManualRooms}
                                                            : Set<TWareGroupType>{TWareGroupType::wgtRooms, TWareGroupType::wgtHalls};
    const Currency amount = TTransactionFX::GetTotalLodgingAmount(FormatDateTime(QStringLiteral("yyyymmdd"), GetFromDate()),
                                                                  FormatDateTime(QStringLiteral("yyyymmdd"), GetToDate()), kinds,
                                                                  FHotelCustomerNumber);
    return int(std::trunc(double(amount)));
}

int TStatestik::LodgingTurnoverByRoomType(const QString& ARoomTypeCSV) const
{
    const Currency amount = TMISTableFX::GetLogiTurnover(ARoomTypeCSV, GetFromDate(), GetToDate(), FHotelCustomerNumber);
    return int(std::trunc(double(amount)));
}
