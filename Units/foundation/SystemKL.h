#pragma once
// Texts and values shared by the whole program: search kinds, validation messages, module
// and task names, number series, and the lock time-out of the connection states.
#include "Units/foundation/TranslationTL.h"

#include <QString>

#include <array>
#include <functional>

// Date kinds of a search, by TSearchDateType ordinal; translated at start-up.
extern std::array<QString, 5> SearchDateTypeTexts;
// Amount kinds of a search, by TSearchAmountType ordinal; translated at start-up.
extern std::array<QString, 4> SearchAmountTypeTexts;
// Date kinds of a search, short, by TSearchDateType ordinal; translated at start-up.
extern std::array<QString, 5> SearchDateTypeShortTexts;
// Amount kinds of a search, short, by TSearchAmountType ordinal; translated at start-up.
extern std::array<QString, 4> SearchAmountTypeShortTexts;
// Customer validation messages, by the ordinal of the validation result; translated, follows a
// change of language.
extern std::array<QString, 32> CustomerValidationTexts;
// Manual or automatic; translated, follows a change of language.
extern std::array<QString, 2> ManualAutomaticTexts;
// Mark and unmark captions; translated, follows a change of language.
extern std::array<QString, 2> MarkTexts;
// Names of the suite's program modules, by TProgramPart ordinal.
extern const std::array<QString, 20> ModuleNames;
// Requests that one module sends another, by TCommunicationAction ordinal.
extern const std::array<QString, 28> CommunicationActionTexts;
// The program's own version text, written by the main window from its four numbers.
extern QString VersionText;
// The version shown in the status bar, the about box and the start-up log line: the
// setting hsSEVersionNumber when it holds more than blanks, else VersionText.
QString GetVersionNumber();
// The settings install the reader of hsSEVersionNumber at start-up; until then (and after)
// VersionText answers.
void SetSEVersionNumberReader(std::function<QString()> AReader);
// What a user is doing while a reservation is locked, by TLockedByFunction ordinal;
// translated, follows a change of language.
extern std::array<QString, 12> LockedByFunctionTexts;
// Kinds of recently used objects, by TRecentlyUsedObjectTypes ordinal; translated, follows a change
// of language.
extern std::array<QString, 21> RecentlyUsedObjectTexts;
// Searchable objects.
extern const std::array<QString, 7> SearchObjectNames;
// Groups of search criteria, by TObjectImage ordinal.
extern const std::array<QString, 17> ObjectImageNames;
extern QString CurrentlySelectedHotelNumbers;
// No and yes; translated at start-up.
extern std::array<QString, 2> NoYesTexts;
// Ask, always, never.
extern const std::array<QString, 3> AskAlwaysNeverTexts;
// None, internal, external.
extern const std::array<QString, 3> InternalExternalTexts;
// Sources of a GDPR consent, by TGDPRApproveType ordinal.
extern const std::array<QString, 24> GDPRApproveTypeTexts;
// Rounding modes.
extern const std::array<QString, 4> RoundingTexts;
// Names of the number series, by TIdentityType ordinal.
extern const std::array<QString, 47> IdentityNames;
// Short, medium, long.
extern const std::array<QString, 3> LengthTexts;
// Guest roles with code.
extern const std::array<QString, 6> GuestRoleTexts;
// Guest role codes.
extern const std::array<QString, 6> GuestRoleCodes;
// Parameter names of scheduled tasks.
extern const std::array<QString, 14> TaskParameterNames;
// Names of scheduled tasks.
extern const std::array<QString, 18> TaskNames;
// Long-stay invoicing kinds.
extern const std::array<QString, 3> LongStayInvoiceTexts;
// Categories of hotel facilities; translated at start-up.
extern std::array<QString, 4> FacilityCategoryTexts;
// Value types of hotel facilities; translated at start-up.
extern std::array<QString, 5> FacilityValueTypeTexts;
// Milliseconds; every connection state applies it to its connection.
extern int LockTimeOut;

// The releases of Windows in release order; the message dialogs tell 8.1 and later apart.
enum class TWindowsVersion {
    wvUnknown, wvWin95, wvWin98, wvWinME, wvWinNT4, wvWin2000, wvWinXP, wvWinServer2003, wvWinVista,
    wvWinServer2008, wvWin7, wvWinServer2008R2, wvWin8, wvWinServer2012, wvWin81, wvWinServer2012R2, wvWin10,
    wvWinServer2016, wvWinServer2019, wvWinServer2022, wvWin11
};
// The running system as an ordinal of TWindowsVersion, set at start-up. There is no
// Windows here: the system counts as the latest release of the list.
extern int WindowsVersion;

// Loads CustomerValidationTexts, MarkTexts, ManualAutomaticTexts and RecentlyUsedObjectTexts again
// in the current language.
class TSystemRAH : public TRessourceArrayHandler {
public:
    void Reload() override;
};

namespace SystemKL {
class TUnitController {
public:
    // Loads the translated texts in the current language, registers the handler and sets
    // the values of start-up.
    static void Initialization();
    static void Finalization();
};
} // namespace SystemKL
