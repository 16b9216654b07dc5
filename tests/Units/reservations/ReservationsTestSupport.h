#pragma once
// A copy of the small demo hotel for every test, with the engine's settings and
// reservation routines, the settings' catalogue, the demo's system date, the reservation
// units started as the program starts them, and helpers that write the few rows a case
// needs on a connection of their own.
#include "tests/support/DemoDatabaseTest.h"
#include "tests/support/IntListFunctions.h"

#include "Units/customers/CustomerFX.h"
#include "Units/data/BasicClient.h"
#include "Units/customers/CustomerRoutines.h"
#include "Units/foundation/ReservationKL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/numberseries/NumberSeriesRoutines.h"
#include "Units/reservations/CampaignCodesFX.h"
#include "Units/reservations/CancellationCodeFX.h"
#include "Units/reservations/ExternalReferenceFX.h"
#include "Units/reservations/NoteHeadlineFX.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reservations/ReservationMeetingXTabFX.h"
#include "Units/reservations/ReservationRoomLineFX.h"
#include "Units/reservations/ReservationRoutines.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/reservations/SegmentFX.h"
#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/settings/HotelSetupTX.h"

#include "Platform/database/DbRegistry.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/startup/UnitTable.h"

#include <QRegularExpression>
#include <QStringList>
#include <atomic>
#include <memory>
#include <utility>

// The tagged statements that reached the engine through CountingTagHandler.
inline std::atomic<int> GTaggedStatements{0};

// Runs a tagged batch as it is, without its tag, for the handlers of tests.
inline void RunUntagged(TDbCallContext& ACall)
{
    QString text = ACall.Text();
    text.remove(QRegularExpression(QStringLiteral("^\\s*/\\*[^*]*\\*/")));
    ACall.SetResult(ACall.Session().Query(text, ACall.Params()));
}

// A tag handler that counts the batches of its tag and runs them as they are.
inline void CountingTagHandler(TDbCallContext& ACall)
{
    ++GTaggedStatements;
    RunUntagged(ACall);
}


class TDemoHotelTest : public TDemoDatabaseTest {
protected:
    void SetUp() override
    {
        // The engine's routines reach a connection when it opens: before the first state.
        UnitTable::StartUnits(UnitsUpTo());
        RegisterRoutines();
        SetUpDemoPool();
        THotelSetupTX::CacheClear(false);
        THotelSetupTX::SystemDateReload();
    }

    void TearDown() override
    {
        THotelSetupTX::CacheClear(false);
        // The cached instances hold states of the pool: they go before it.
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitsUpTo());
        TPoolTest::TearDown();
    }

    // The layer up to which the fixture starts the program's units (from the start-up table)
    // around each case: the reservations' own, or a higher one a subsystem's fixture names.
    virtual UnitTable::TLayer UnitsUpTo() const { return UnitTable::TLayer::Reservations; }
    // The routines of stand-ins a case registers, before the pool's first connection.
    virtual void RegisterRoutines() {}

    // The first column of the first row as an integer.
    int Count(const QString& ASQL, const TDbParams& AParams = {}) const
    {
        return Query(ASQL, AParams).Value(0, 0).AsInteger();
    }
    // The first column of every row as text, joined by ",".
    QString Values(const QString& ASQL) const
    {
        QStringList values;
        for (const QList<TDbValue>& row : Query(ASQL).Rows)
            values << (row.at(0).IsNull() ? QStringLiteral("null") : row.at(0).AsString());
        return values.join(QLatin1Char(','));
    }

    // A product of a case ("Case <number>"), more columns as given.
    void AddProduct(int AProduct, const QList<std::pair<QString, TDbValue>>& AColumns = {}) const
    {
        QList<std::pair<QString, TDbValue>> columns{{QStringLiteral("ProductNumber"), AProduct},
                                                    {QStringLiteral("ProductName"), QStringLiteral("Case %1").arg(AProduct)},
                                                    {QStringLiteral("DayProduct"), false},
                                                    {QStringLiteral("FixedPrice"), false},
                                                    {QStringLiteral("MarkAsDeleted"), false},
                                                    {QStringLiteral("PriceOverWrite"), false}};
        columns << AColumns;
        Insert(QStringLiteral("Products"), columns);
    }

    // The database-wide value of a setting, as the hotel setup stores it.
    void SetSetting(TSetting ASetting, const QString& AValue) const
    {
        const QString key = SettingRecord(ASetting).SearchKey;
        Execute(QStringLiteral("DELETE FROM HotelSetup WHERE SearchKey = :K"), {{QStringLiteral("K"), key}});
        Execute(QStringLiteral("INSERT INTO HotelSetup (SearchKey, KeyValue) VALUES (:K, :V)"),
                {{QStringLiteral("K"), key}, {QStringLiteral("V"), AValue}});
        THotelSetupTX::CacheClear(true);
    }

    // --- reservations of a case, numbered apart from the demo's

    // A head of the demo's hotel.
    void AddHead(int AReference, const QString& AChannel = {}, const QString& APrimary = {}, const QString& ASecondary = {}) const
    {
        Insert(QStringLiteral("ReservationMain"),
               {{QStringLiteral("REFERENCENUMBER"), AReference}, {QStringLiteral("HOTELNUMBER"), DemoHotel},
                {QStringLiteral("FkCustomerHotel"), DemoHotelCustomer}, {QStringLiteral("ReservationType"), 0},
                {QStringLiteral("ChannelInformation"), AChannel}, {QStringLiteral("PrimarySource"), APrimary},
                {QStringLiteral("SecondarySource"), ASecondary}});
    }
    // A guest row with its stay ("yyyymmdd") and status; more columns as given.
    void AddGuest(int AReference, int AGuest, const QString& AArrival, const QString& ADeparture, int AStatus = 0,
                  const QList<std::pair<QString, TDbValue>>& AMore = {}) const
    {
        QList<std::pair<QString, TDbValue>> columns{
            {QStringLiteral("ReferenceNumber"), AReference}, {QStringLiteral("GuestNumber"), AGuest},
            {QStringLiteral("ArrivalDate"), AArrival},       {QStringLiteral("ArrivalTime"), QStringLiteral("15:00")},
            {QStringLiteral("DepartureDate"), ADeparture},   {QStringLiteral("DepartureTime"), QStringLiteral("11:00")},
            {QStringLiteral("Status"), AStatus}};
        columns << AMore;
        Insert(QStringLiteral("Reservations"), columns);
    }
    // A room line of ARooms rooms of a room type; more columns as given.
    void AddLine(int ALine, const QString& AArrival, const QString& ADeparture, int ARooms = 1, int ARoomType = 1,
                 const QList<std::pair<QString, TDbValue>>& AMore = {}) const
    {
        QList<std::pair<QString, TDbValue>> columns{
            {QStringLiteral("LINENUMBER"), ALine},         {QStringLiteral("ArrivalDate"), AArrival},
            {QStringLiteral("ArrivalTime"), QStringLiteral("15:00")},
            {QStringLiteral("DepartureDate"), ADeparture}, {QStringLiteral("DepartureTime"), QStringLiteral("11:00")},
            {QStringLiteral("NumberOfRooms"), ARooms},     {QStringLiteral("BookedTypeNumber"), ARoomType},
            {QStringLiteral("ScreenLine"), 1}};
        columns << AMore;
        Insert(QStringLiteral("ReservationRoomline"), columns);
    }
    void Link(int ALine, int AReference, int AGuest) const
    {
        Insert(QStringLiteral("ReservationRoomLineXTab"),
               {{QStringLiteral("LINENUMBER"), ALine}, {QStringLiteral("ReferenceNumber"), AReference},
                {QStringLiteral("GuestNumber"), AGuest}});
    }

    // An address of a role on a guest row; more columns as given.
    void AddAddress(int AReference, int AGuest, int AAddress, int AType, const QString& ALastName, const TDbValue& ALink = {},
                    const QList<std::pair<QString, TDbValue>>& AMore = {}) const
    {
        QList<std::pair<QString, TDbValue>> columns{{QStringLiteral("AddressNumber"), AAddress}, {QStringLiteral("ADDRESSTYPE"), AType},
                                                    {QStringLiteral("LASTNAME"), ALastName},    {QStringLiteral("LINK"), ALink},
                                                    {QStringLiteral("CountryNumber"), 1}};
        columns << AMore;
        Insert(QStringLiteral("ReservationAddress"), columns);
        Insert(QStringLiteral("ReservationAddressXTab"),
               {{QStringLiteral("REFERENCENUMBER"), AReference}, {QStringLiteral("GUESTNUMBER"), AGuest},
                {QStringLiteral("AddressTypeNumber"), AType}, {QStringLiteral("ADDRESSNUMBER"), AAddress}});
    }

    static TDateTime Today() { return DateTimeFromQDate(TDemoFixture::DefaultToday()); }

    // "offset/guest" of the rows of the cases' own reservations (the offset from
    // CaseReference), in the rows' order.
    static QStringList CaseRowKeys(TDataSet& ARows)
    {
        QStringList keys;
        for (ARows.First(); !ARows.Eof(); ARows.Next()) {
            const int reference = ARows.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger();
            if (reference >= CaseReference)
                keys << QString::number(reference - CaseReference) + QLatin1Char('/') +
                            ARows.FieldByName(QStringLiteral("GuestNumber"))->AsString();
        }
        return keys;
    }

    // AColumns of every row of AFX's select, opened and closed here: "/"-joined per row,
    // rows ","-joined, in the select's order, or sorted where the select sets none.
    static QString SelectedRows(TReservationFX& AFX, const QStringList& AColumns, bool AInOrder = false)
    {
        AFX.Client()->Open();
        QStringList rows;
        TDataSet& data = *AFX.Client();
        for (data.First(); !data.Eof(); data.Next()) {
            QStringList values;
            for (const QString& column : AColumns)
                values << data.FieldByName(column)->AsString();
            rows << values.join(u'/');
        }
        AFX.Client()->Close();
        AFX.Close();
        if (!AInOrder)
            rows.sort();
        return rows.join(u',');
    }

    // The demo's one hotel.
    static constexpr int DemoHotel = 1;
    static constexpr int DemoHotelCustomer = 1;
    // Where the cases' own reservations and lines are numbered.
    static constexpr int CaseReference = 9000001;
    static constexpr int CaseLine = 90001;
};
