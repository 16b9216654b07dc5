#pragma once
// TCashBoxFX: the data class of table CashBox, the cash registers of the hotels'
// departments. The login manager names the signed-in user's cash box from the shared list;
// the cash journal lists the numbered cash-box events (0 to 14) of a period, which the
// cash-register reporting knows by numeric codes.
#include "Units/foundation/EconomyTL.h"
#include "Units/tables/BaseCashBoxFX.h"

#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"

#include <QString>
#include <array>

// How the cash journal orders its lines: by cash register first, or by date first.
enum class TReportGroupType { rgtNone, rgtCashBox };

namespace CashBoxEvents {
// The events of a cash journal line, by number.
constexpr int EventCount = 15;
extern const std::array<QString, EventCount> EventAbb;
extern const std::array<QString, EventCount> EventText;
}   // namespace CashBoxEvents

class TCashBoxFX : public TBaseCashBoxFX {
public:
    using TBaseCashBoxFX::TBaseCashBoxFX;

    static const QString SharedName;   // "TCashBoxFX_Shared"
    static const QString SystemName;   // "System": the system cash box

    // The process-wide list of every cash box (deleted ones and the system cash box
    // included), owned by the nexus, read once on first use and not refreshed.
    static TCashBoxFX* Shared();

    void Select4Edit();
    void SelectForEditList();
    // Every cash box with its hotel's name, by hotel and name.
    void SelectWithHotelName();
    // Goes with SelectWithHotelName: no system box, none without a marking, none deleted.
    void SelectSelectable();
    void ExcludeSystem();
    void SelectOnlyActive();
    // The cash boxes of the listed departments; anything but numbers in the list raises.
    void SelectForDepartment(const QString& APK_DepartmentCSV);
    // Moves the open rows to that cash box.
    bool FindById(int AValue);

    // Only marks the current row deleted, with the system time; the caller applies the
    // client's changes. Nothing on a closed data class or one without rows.
    void Delete() override;

    // The cash box of that marking in the shared rows: its number, 0 when none.
    static int GetIdByMarking(const QString& AValue);
    // Its name, empty when none; "System" gives itself.
    static QString GetNameByMarking(const QString& AValue);
    // The system cash box's number; raises when there is none.
    static int GetSystemId();
    // A real cash box number: above 0 and not the system cash box.
    static bool Valid(int ACashBox);
    // One more opening of the drawer; false when there is no such cash box.
    static bool LogOpenTray(TDbState* AState, int ACashBoxId);
    // Writes the petty-cash amount; false when no row changed.
    static bool UpdatePettyCash(TDbState* AState, int ACashBoxPk, Currency AAmount);

    // Events 2 and 3, on the lowest byte.
    static bool IsCashTransaction(int AValue);
    // Events 4 to 10 and 12, on the lowest byte.
    static bool IsEvent(int AValue);
    // The reporting code of the event in the lowest seven bits.
    static int Cbe2EventCodes(int AValue);
    // The reporting code of a payment kind.
    static int PaymentTypeCodes(TPaymentType APaymentType);
    // The event's abbreviation; a text that is no number or a negative one gives itself,
    // a number past the events an empty text.
    static QString GetCashBoxEventAbb(const QString& AValue);
    // "abbreviation - text" of every event, equal lines once, each ended by CR LF.
    static QString GetCashBoxEventListAbbTextCR_FMT();

    // The cash journal of the whole days from AFromDate to AToDate: a UNION of one select
    // per event. The lists are numbers only (anything else raises); an empty one adds no
    // condition. EJournalFile leaves out the plain postings (events 0, 1 and 14); the bill
    // copies (event 11) come only from a database with the old bill tables. With no cash
    // payment kinds in CashPaymentTypes the selects of cash payments (3, 11, 12) have no
    // rows. The caller opens the data class.
    void SelectForJournalReport(TDateTime AFromDate, TDateTime AToDate, const QString& AHotelNumberCSV,
                                const QString& ADepartmentCSV, const QString& AUserIdNumberCSV,
                                const QString& AWareGroupCSV, const QString& AWareCSV, TReportGroupType AGroupType,
                                bool EJournalFile);
};
