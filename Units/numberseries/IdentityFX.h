#pragma once
// TIdentityFX: the one place that draws the numbers of numbered records (reservations,
// customers, bills ...) from the database's number series, table IdentityFields, through the
// database's procedure "GetNextNumber". It also creates missing series rows, raises a series
// to a start value, reads a series' current value and lists the series with their hotels.
//
// A draw without a connection state runs on a reserved state of its own, outside the caller's
// transaction: a later rollback of the caller does not give the number back. A draw on a
// given state takes part in that state's transaction. Draws of several threads are
// serialised; draws of several processes meet in the database.
//
//     const int customerNumber = TIdentityFX::GetNext(TIdentityType::idtCustomer, 1, -1, -1, TDateTime(), nullptr);
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/SystemKL.h"
#include "Units/foundation/SystemTL.h"
#include "Units/tables/BaseIdentityFieldsFX.h"

#include <QString>
#include <memory>

class TExtStoredProc;

// The series' names, by TIdentityType ordinal: the values of IdentityFields.DBTableName.
inline const auto& IdentityTypeNames = IdentityNames;
static_assert(std::tuple_size_v<std::decay_t<decltype(IdentityNames)>> == IdentityTypeCount);

inline const QString& IdentityTypeName(TIdentityType AIdentityType)
{
    return IdentityTypeNames[static_cast<std::size_t>(AIdentityType)];
}

class TIdentityFX : public TBaseIdentityFieldsFX {
public:
    // NextSP is bound to "GetNextNumber", not prepared; without AState on no state until one
    // is set.
    explicit TIdentityFX(TObject* AOwner = nullptr);
    TIdentityFX(TObject* AOwner, TDbState* AState);
    ~TIdentityFX() override;

    // Sets the state of the query and of NextSP.
    void SetState(TDbState* Value) override;
    TExtStoredProc* NextSP() const { return FNextSP.get(); }

    // Draws AIncrease numbers of the series and returns the last of them (the series' new
    // value). Every failure raises a general exception whose first line names the series:
    // "TIdentityFX.GetNext (Table=...;Hcn=...;PkDep=...)".
    static int GetNext(TIdentityType AIdentityType, int AIncrease, int AHotelCustomerNumber, int ALoginPkDepartment,
                       TDateTime AChangeDate, TDbState* AState);
    // Creates the series row (start value 1) when it is missing, then draws one number.
    static int GetNextAutoCreate(TIdentityType AIdentityType, int AHotelCustomerNumber, TDbState* AState);
    // Whether a row of the series and hotel customer number exists, in any department.
    static bool IdentityExists(TIdentityType AIdentityType, int AHotelCustomerNumber);
    // Inserts the series row of department -1 with the value AStartFrom. Without AState the
    // row stands on its own: refused while the thread holds another state's transaction
    // (TXState::GetIndependent).
    static void CreateIdentity(TIdentityType AIdentityType, int AHotelCustomerNumber, int AStartFrom, TDbState* AState);
    // Creates the series row with AStartFrom, or raises an existing one (every department)
    // to AStartFrom; never lowers it. Without AState as CreateIdentity.
    static void CreateOrUpdateIdentity(TIdentityType AIdentityType, int AStartFrom, int AHotelCustomerNumber,
                                       TDbState* AState);
    // The series' stored value; 0 when there is no row.
    static int GetIdentity(TIdentityType AIdentityType, int AHotelCustomerNumber, TDbState* AState);
    // The departments with a bill series of their own, as "3,5"; empty unless the database is
    // not a multi-hotel one and the setting hsSeparateEconomyByStaffDep is on. The series are
    // read once per run. AIdentityType does not narrow the list.
    static QString SeriesCSV(TIdentityType AIdentityType);
    // The night audit's draw, on the state it is given, with today as change date.
    static int NightAuditGetNextNumber(TDbState* AState, TIdentityType TheTable, int Increase, int AHotelCustomerNumber);

    // The batch of a draw: "DECLARE @Identity INT", the call of GetNextNumber, "SELECT
    // @Identity"; its parameters are TableName, Increase, HotelCustomerNumber,
    // LoginPkDepartment and AChangeDate.
    void SelectNext();
    // The bill, invoice, reservation, cancellation and gift-certificate series with the
    // names of their hotels. AIdentityTypeSet does not narrow the list.
    void SelectIdentity(TIdentityTypeSet AIdentityTypeSet);

private:
    static void InsertSeries(TIdentityType AIdentityType, int AHotelCustomerNumber, int AStartFrom, TDbState* AState);
    int DrawThroughBatch(const QString& ATableName, int AIncrease, int AHotelCustomerNumber, int ALoginPkDepartment,
                         const QString& AChangeDate);
    int DrawThroughProcedure(const QString& ATableName, int AIncrease, int AHotelCustomerNumber,
                             int ALoginPkDepartment, const QString& AChangeDate);

    std::unique_ptr<TExtStoredProc> FNextSP;
};
