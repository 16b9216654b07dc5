#include "Units/reportframework/MemQueryTable.h"

#include "Platform/rtl/DateTime.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/data/StoredProcCL.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/StringsCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportFieldDefs.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// The limits that callers pass to say "no limit".
const QString NoLatestArrival = QStringLiteral("23:59");
const QString NoEarliestArrival = QStringLiteral("00:00");

// "-1" and the ordinal of every flag that is set, as the IN lists take them.
QString FlagList(std::initializer_list<bool> AFlags)
{
    QStringList items{QStringLiteral("-1")};
    int ordinal = 0;
    for (bool set : AFlags) {
        if (set)
            items << QString::number(ordinal);
        ++ordinal;
    }
    return items.join(QStringLiteral(", "));
}

} // namespace

TMemQueryTable::TMemQueryTable()
    : FQReservations(std::make_unique<TExtSQLQuery>()),
      FTotalSP(std::make_unique<TExtStoredProc>())
{
    FTotalSP->SetStoredProcName(TotalProcedureName);
    FArrivalTimeAfter = NoEarliestArrival;
    IncludeHallNameList = THotelSetupTX::SettingBool(TSetting::hsNameListMeetingEnabled);
    FDayRoomLaterThan = THotelSetupTX::Setting(TSetting::hsDayroomsLaterThanTime);
    TLoginSMX& login = GetLoginSMX();
    EnableSubRooms = THotelSetupTX::SettingBool(TSetting::hsEnableRoomInRoom,
                                                login.SignedIn() ? login.HotelCustomerNumber() : 0);
    FAmountIn1000 = THotelSetupTX::SettingBool(TSetting::hsShowPricesInThousands);
    FSQL2016OrNewer = TSQLCL::SQLServerVersion2016OrNewer();
}

// The inner client dataset reads through the provider, which reads the select: free them in
// that order before the select itself.
TMemQueryTable::~TMemQueryTable()
{
    FClientDataSet1.reset();
    FDataSetProvider1.reset();
    FQReservations.reset();
    FTotalSP.reset();
}

void TMemQueryTable::SetArrivalTime(const QString& Value)
{
    FArrivalTime = Value;
    FArrivalTimeValue = Value == NoLatestArrival ? TDateTime(0) : TString::ToTime(Value);
}

void TMemQueryTable::SetArrivalTimeAfter(const QString& Value)
{
    FArrivalTimeAfter = Value;
    FArrivalTimeAfterValue = Value == NoEarliestArrival ? TDateTime(0) : TString::ToTime(Value);
}

QString TMemQueryTable::TimeLimitText(TDateTime ATime)
{
    if (ATime.Value() <= 0)
        return QString();
    // Whole minutes of the day, rounded as a typed "hh:nn" was stored.
    const int minutes = int(std::lround((ATime.Value() - std::floor(ATime.Value())) * MinsPerDay)) % int(MinsPerDay);
    return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

void TMemQueryTable::SetFilterHallNumbers(const QString& Value)
{
    FFilterHallNumbers = TTStrings::GetNumbers(Value, QLatin1Char(','), QLatin1Char('-'));
}

void TMemQueryTable::SetIncludeReservationWith(TIncludeReservationWithSet Value)
{
    FIncludeReservationWith = Value;
    const TIncludeReservationWithSet all{TIncludeReservationWith::irwRooms, TIncludeReservationWith::irwHalls,
                                         TIncludeReservationWith::irwTables};
    FFullInclude = Value.IsEmpty() || (Value * all) == all;
}

QString TMemQueryTable::GetStatusesCSV() const
{
    return FlagList({IncludeConfirmed, IncludeProvisional, IncludeGuaranteed, IncludeWaitinglist, IncludeTentativ,
                     IncludeInHouse, IncludeOutOfHouse, IncludeXCancelled, IncludeNoShow});
}

QString TMemQueryTable::GetTypesCSV() const
{
    return FlagList({IncludeSingle, IncludeGroups, IncludeWalkin, IncludeConference, IncludeMeetings, IncludeDayroom,
                     IncludeOther1, IncludeOther2});
}

QString TMemQueryTable::ConvertRoomNumbers()
{
    static const QRegularExpression none(QStringLiteral("NONE"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = none.match(SpecifyRoomNumbers);
    if (match.hasMatch())
        SpecifyRoomNumbers.replace(match.capturedStart(), match.capturedLength(), QStringLiteral("-1"));
    FRoomsConverted.clear();
    // Raises before the rooms are read when anything but numbers is left.
    const TIntegerList numbers = TIntegerList::Parse(SpecifyRoomNumbers);
    // An empty selection would keep every room.
    if (numbers.IsEmpty())
        return FRoomsConverted;
    TRoomFX rooms(nullptr, TXState::GetDefaultState());
    rooms.SelectAllRooms();
    rooms.SelectByNumber(numbers.CSV());
    TBasicClient& client = *rooms.Client();
    client.Open();
    QStringList keys;
    for (client.First(); !client.Eof(); client.Next())
        keys << QString::number(client.FieldByName(QStringLiteral("RoomNumber"))->AsInteger());
    FRoomsConverted = keys.join(QLatin1Char(','));
    return FRoomsConverted;
}

void TMemQueryTable::SetupRoomList()
{
    if (FieldDefs().Count() == 0) {
        ReportFieldDefs::SetupRoomListFieldDefs(FieldDefs(), IncludeTessoraInfo);
        CreateDataSet();
    } else if (Active()) {
        EmptyDataSet();
    }
}

void TMemQueryTable::SetupNameList()
{
    if (FieldDefs().Count() == 0) {
        ReportFieldDefs::SetupNameListFieldDefs(FieldDefs());
        CreateDataSet();
    } else if (Active()) {
        EmptyDataSet();
    }
}

void TMemQueryTable::SetupHallList()
{
    Close();
    ReportFieldDefs::SetupHallListFieldDefs(FieldDefs(), IncludeOfficeHotelInfo, ShowTimeForWareLinkSL);
    CreateDataSet();
    EmptyDataSet();
}

void TMemQueryTable::OpenReservations()
{
    FQReservations->Close();
    if (!FDataSetProvider1) {
        FDataSetProvider1 = std::make_unique<TDataSetProvider>();
        FClientDataSet1 = std::make_unique<TClientDataSet>();
    }
    FDataSetProvider1->SetDataSet(FQReservations.get());
    FClientDataSet1->Close();
    FClientDataSet1->SetProvider(FDataSetProvider1.get());
    FClientDataSet1->Open();
}

void TMemQueryTable::ShowProgress(int ARow, int ACount)
{
    if (SplashBox && ACount > 0)
        SplashBox->SetCurrentPosition(int(qint64(ARow) * 100 / ACount));
}
