#pragma once
// The small demo hotel with the follow-ups' engine routines, signed in as its
// receptionist, and a few hand-made follow-ups where the demo has none of a kind.
#include "tests/Units/reservations/ReservationsTestSupport.h"

#include "Units/data/BaseX.h"
#include "Units/followups/FollowupRoutines.h"
#include "Units/followups/FollowupTL.h"
#include "Units/login/LoginSMX.h"

class TFollowUpsTest : public TDemoHotelTest {
protected:
    // The demo's receptionist at hotel 1.
    static constexpr int Receptionist = 2;
    static constexpr int Housekeeper = 3;
    static constexpr int Hotel = 1;
    static constexpr int ReceptionDepartment = 1;

    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        // The demo's receptionist signs in at the hotel's reception.
        QString password;
        for (const TDemoUser& user : FDemo->Result().DemoUsers)
            if (user.UserIDCode == QLatin1String("RECEPTION"))
                password = user.Password;
        ASSERT_EQ(GetLoginSMX().Login(TSelectorAreaFunctions::afExecReports, QStringLiteral("RECEPTION"), password,
                                      ReceptionDepartment, Hotel, 0, false),
                  TLoginError::erNone);
    }
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Followups; }

    // A follow-up of the type and state due on ADate, created by AUser at hotel 1 and on
    // AUser's to-do list; its number.
    int AddFollowUp(TFollowUpType AType, TFollowUpState AState, TDateTime ADate, const QString& ANote, int AUser = Receptionist,
                    int ASubType2 = 0) const
    {
        Execute(QStringLiteral("INSERT INTO FollowUp (Type, State, Date, CreatedDate, CreatedBy, HotelNumber, Note, SubType2, "
                               "Priority, UserCreated) VALUES (:T, :S, :D, :D, :U, :H, :N, :S2, 1, 1)"),
                {{QStringLiteral("T"), static_cast<int>(AType)}, {QStringLiteral("S"), static_cast<int>(AState)},
                 {QStringLiteral("D"), TDbValue(ADate)}, {QStringLiteral("U"), AUser}, {QStringLiteral("H"), Hotel},
                 {QStringLiteral("N"), ANote}, {QStringLiteral("S2"), ASubType2}});
        const int number = Count(QStringLiteral("SELECT MAX(FollowUpNumber) FROM FollowUp"));
        Execute(QStringLiteral("INSERT INTO PersonalFollowUpXTab (FollowUpNumber, UserIDNumber) VALUES (%1, %2)").arg(number).arg(AUser));
        return number;
    }
    void LinkToGuest(int AFollowUp, int AReference, int AGuest) const
    {
        Execute(QStringLiteral("INSERT INTO ReservationFollowUpXTab (FollowUpNumber, ReferenceNumber, GuestNumber) VALUES (%1, %2, %3)")
                    .arg(AFollowUp)
                    .arg(AReference)
                    .arg(AGuest));
    }
    // A cleaning master on the room with two sub-to-dos, the first with ASubNote; the
    // master's number, then the subs'.
    QList<int> AddCleaning(int ARoomNumber, const QString& ASubNote) const
    {
        const int master = AddFollowUp(TFollowUpType::futCleaning, TFollowUpState::fusNew, Today(), QStringLiteral("Master"),
                                       Housekeeper);
        QList<int> result{master};
        for (const QString& note : {ASubNote, QStringLiteral("Second task")}) {
            const int sub = AddFollowUp(TFollowUpType::futCleaning, TFollowUpState::fusNew, Today(), note, Housekeeper);
            Execute(QStringLiteral("INSERT INTO FollowupFollowupXTab (FK_FollowupNumber, FK_FollowupNumberSub) VALUES (%1, %2)")
                        .arg(master)
                        .arg(sub));
            Execute(QStringLiteral("INSERT INTO FollowupRoomsXtab (FK_FollowupNumber, FK_RoomNumber) VALUES (%1, %2)").arg(sub).arg(ARoomNumber));
            result << sub;
        }
        Execute(QStringLiteral("INSERT INTO FollowupRoomsXtab (FK_FollowupNumber, FK_RoomNumber) VALUES (%1, %2)").arg(master).arg(ARoomNumber));
        return result;
    }

    int FirstRoom() const { return Count(QStringLiteral("SELECT MIN(RoomNumber) FROM Rooms")); }
};
