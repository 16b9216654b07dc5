#pragma once
// A reservation of the cases beside the demo hotel's own, priced by a product of the cases
// whose day prices the case sets: a head, a main row with a room line of two rooms and a
// named guest on a room line of one room, staying three nights from 1 January 2027. The
// manager's protected pricing operations are reachable through TPricingReservationMX.
#include "tests/Units/reservationmanager/ReservationManagerTestSupport.h"

#include "Units/login/LoginSMX.h"
#include "Units/login/PersonelTL.h"
#include "Units/productcore/ProductCoreFX.h"
#include "Units/reservationmanager/ReservationMX.h"
#include "Units/reservations/LockedReservationFX.h"
#include "Units/reservations/LockedReservationRoutines.h"
#include "Units/reservations/ReservationAddressFX.h"
#include "Units/reservations/ReservationRoomLineXTabFX.h"

class TPricingReservationMX : public TReservationMX {
public:
    using TReservationMX::CalculatePrice;
    using TReservationMX::RecalculatePriceRES;
    using TReservationMX::RecalculatePriceRL;
};

class TReservationMXCaseTest : public TReservationManagerTest {
protected:
    static constexpr int CaseProduct = 9101;
    static constexpr int OtherProduct = 9102;
    static constexpr int CaseRoomType = 1;
    static constexpr int CaseAddress = 9900001;
    static constexpr int MainLine = CaseLine + 1;
    static constexpr int GuestLine = CaseLine;

    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        // Neither setting of the demo decides a case unless the case sets it.
        SetSetting(TSetting::hsOnePersonPaysForAll, QStringLiteral("0"));
        SetSetting(TSetting::hsNameListReservationPerPerson, QStringLiteral("0"));
        AddProduct(CaseProduct);
        AddProduct(OtherProduct);
        AddHead(CaseReference);
        const QList<std::pair<QString, TDbValue>> stay{{QStringLiteral("ProductNumber"), CaseProduct},
                                                       {QStringLiteral("Adults"), 1},
                                                       {QStringLiteral("Children1"), 0},
                                                       {QStringLiteral("Children2"), 0}};
        QList<std::pair<QString, TDbValue>> guest = stay;
        guest << std::pair<QString, TDbValue>{QStringLiteral("PaysAdults"), 1};
        AddGuest(CaseReference, 0, QStringLiteral("20270101"), QStringLiteral("20270104"), 0, stay);
        AddGuest(CaseReference, 1, QStringLiteral("20270101"), QStringLiteral("20270104"), 0, guest);
        AddLine(MainLine, QStringLiteral("20270101"), QStringLiteral("20270104"), 2, CaseRoomType, stay);
        AddLine(GuestLine, QStringLiteral("20270101"), QStringLiteral("20270104"), 1, CaseRoomType, stay);
        Link(MainLine, CaseReference, 0);
        Link(GuestLine, CaseReference, 1);
    }
    void TearDown() override
    {
        if (State)
            TXState::Drop(State, false);
        GetLoginSMX().Logout(false, false);
        TDemoHotelTest::TearDown();
    }

    // A product of the cases priced per person and sold by the demo hotel.
    void AddProduct(int AProduct, const QList<std::pair<QString, TDbValue>>& AMore = {}) const
    {
        QList<std::pair<QString, TDbValue>> columns{
            {QStringLiteral("NameListSetting"), int(TNameListSetting::nlsNameListPerPerson)}};
        columns << AMore;
        TDemoHotelTest::AddProduct(AProduct, columns);
        Insert(QStringLiteral("ProductHotelXTAB"),
               {{QStringLiteral("ProductNumber"), AProduct}, {QStringLiteral("HotelCustomerNumber"), DemoHotelCustomer}});
    }
    // The price of one adult (and of two) on a day ("yyyymmdd") of a room type (0: halls).
    void AddPrice(int AProduct, const QString& ADay, int APrice, int ARoomType = CaseRoomType) const
    {
        Insert(QStringLiteral("ProductPrice"),
               {{QStringLiteral("ProductNumber"), AProduct}, {QStringLiteral("RoomTypeNumber"), ARoomType},
                {QStringLiteral("DateStamp"), ADay}, {QStringLiteral("AdultPrice1"), Currency(APrice)},
                {QStringLiteral("AdultPrice2"), Currency(2 * APrice)}});
    }
    // The case product costs 300, 300 and 400 on the three nights: 1000 for one adult.
    void PriceTheStay() const
    {
        AddPrice(CaseProduct, QStringLiteral("20270101"), 300);
        AddPrice(CaseProduct, QStringLiteral("20270102"), 300);
        AddPrice(CaseProduct, QStringLiteral("20270103"), 400);
    }
    // Every row of ASQL, its columns "/"-joined (numbers without trailing zeros, Null as 0),
    // the rows ","-joined.
    QString Rows(const QString& ASQL) const
    {
        QStringList rows;
        for (const QList<TDbValue>& row : Query(ASQL).Rows) {
            QStringList values;
            for (const TDbValue& value : row) {
                bool number = false;
                const double n = value.IsNull() ? 0 : value.AsString().toDouble(&number);
                values << (value.IsNull() || number ? QString::number(n, 'g', 15) : value.AsString());
            }
            rows << values.join(u'/');
        }
        return rows.join(u',');
    }
    // The guest's own address of the role with a discount rate.
    void AddDiscount(int AGuest, double ARate, const QString& AColumn = QStringLiteral("DISCOUNTRATE"),
                     TAddressType ARole = TAddressType::atGuest) const
    {
        AddAddress(CaseReference, AGuest, CaseAddress + AGuest, int(ARole), QStringLiteral("Payer"), TDbValue(),
                   {{AColumn, ARate}});
    }

    // The state the case works on, in a transaction (which holds the database's write lock:
    // the case's own plain SQL writes come before it).
    TDbState* Tx()
    {
        if (!State)
            State = TXState::Get(QStringLiteral("TReservationMXCaseTest"), nullptr, true);
        return State;
    }
    void Commit()
    {
        TXState::Drop(State, true);
        State = nullptr;
    }
    void Load(TReservationMX& AMX)
    {
        ASSERT_TRUE(AMX.LoadDataNoLock(Tx(), CaseReference, -1));
    }

    // Record numbers of the loaded rows.
    static int GuestRecNo(TReservationMX& AMX, int AGuest)
    {
        TBasicClient& rows = *AMX.ReservationDataSet()->Client();
        return rows.Locate(QStringLiteral("GuestNumber"), Variant(AGuest)) ? rows.RecNo() : 0;
    }
    static int LineRecNo(TReservationMX& AMX, int ALine)
    {
        TBasicClient& lines = *AMX.ReservationRoomLineDataSet()->Client();
        return lines.Locate(QStringLiteral("LINENUMBER"), Variant(ALine)) ? lines.RecNo() : 0;
    }
    // A column of the loaded guest row or room line as text.
    static QString GuestValue(TReservationMX& AMX, int AGuest, const QString& AColumn)
    {
        TBasicClient& rows = *AMX.ReservationDataSet()->Client();
        return rows.Locate(QStringLiteral("GuestNumber"), Variant(AGuest)) ? rows.FieldByName(AColumn)->AsString()
                                                                            : QStringLiteral("missing");
    }
    static QString LineValue(TReservationMX& AMX, int ALine, const QString& AColumn)
    {
        TBasicClient& lines = *AMX.ReservationRoomLineDataSet()->Client();
        return lines.Locate(QStringLiteral("LINENUMBER"), Variant(ALine)) ? lines.FieldByName(AColumn)->AsString()
                                                                          : QStringLiteral("missing");
    }
    // Sets columns of the loaded guest row or room line (posted).
    static void EditGuest(TReservationMX& AMX, int AGuest, const QList<std::pair<QString, Variant>>& AValues)
    {
        EditRow(*AMX.ReservationDataSet()->Client(), QStringLiteral("GuestNumber"), AGuest, AValues);
    }
    static void EditLine(TReservationMX& AMX, int ALine, const QList<std::pair<QString, Variant>>& AValues)
    {
        EditRow(*AMX.ReservationRoomLineDataSet()->Client(), QStringLiteral("LINENUMBER"), ALine, AValues);
    }
    static void EditRow(TDataSet& ARows, const QString& AKey, int AValue, const QList<std::pair<QString, Variant>>& AValues)
    {
        ASSERT_TRUE(ARows.Locate(AKey, Variant(AValue)));
        ARows.Edit();
        for (const auto& [column, value] : AValues)
            ARows.FieldByName(column)->SetValue(value);
        ARows.Post();
    }

    TDbState* State = nullptr;
};
