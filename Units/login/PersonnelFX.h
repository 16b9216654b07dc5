#pragma once
// TPersonnelFX: the data class of table Personel: the staff of every hotel of the database
// and the system users under which programs of the suite run. It holds the selects and class
// operations on staff that the program uses: the login manager selects the user for
// sign-in and tells the support login apart, the login dialog lists a department's staff,
// mail sending reads a user's addresses and mail logins, report automation lists the users a
// job may run as.
//
// Selects prepare the statement and the caller opens. Lists of numbers are comma-separated
// texts parsed as whole numbers (TIntegerList); other text raises before it reaches a
// statement.
#include "Units/foundation/SystemTL.h"
#include "Units/login/PersonelTL.h"
#include "Units/tables/BasePersonelFX.h"

#include <QString>

class TDbState;

class TPersonnelFX : public TBasePersonelFX {
public:
    using TBasePersonelFX::TBasePersonelFX;

    static const QString SharedName;         // "TPersonnelFX_Shared"
    static const QString SharedActiveName;   // "TPersonnelFX_SharedActive"

    // --- sign-in selects
    // The sign-in columns of every active user, one row per link to a not deleted department
    // (Pk_Department, HotelNumber), and one row without department for a user without links.
    void SelectUserForLogin();
    // The active user with this login name (any case), with each of his departments, of one
    // hotel when AHotelNumber is 0 or more.
    void SelectUserForLogin(const QString& AUserName, int AHotelNumber);
    // The active user with this number, with each department in the listed hotels (every
    // hotel for an empty list).
    void SelectUserForLogin(int AUserIDNumber, const QString& AHotelNumberCSV);
    void SelectUserForLogin(int AUserIDNumber, int AHotelNumber);
    // Active staff with their departments for a login list: of one hotel only for a
    // multi-hotel database (cotMPMS), of the listed user types when the set is not empty.
    void SelectPersonelForLogin(int AHotelNumber, TCentralOfficeType ACentralBookingType,
                                const TPersonelTypeSet& APersonelTypeSet);

    // --- staff lists
    // The distinct staff of the listed departments, ordered by user code. Without
    // UpgradeOnly the statement is built anew; with it the list narrows the statement built
    // before. An empty list adds no department condition.
    void SelectPersonelByDepartment(const QString& ADepartmentListCSV, bool UpgradeOnly);
    // The distinct staff of one department (its key).
    void SelectPersonelByDepartment(int ADepartmentNumber);
    // The same with the key given as the value of "PK_Department"; built at once.
    void SelectPersonelByDepartment();
    void SelectPersonelByHotel(int AHotelNumber);
    void SelectPersonelByPKDepartmentStr(const QString& APKDepartmentStr, const TPersonelTypeSet& AUserTypeSet,
                                         bool AOnlyActive);
    // Raises for an empty list.
    void SelectPersonelByCategoryGroup(const QString& ACategoryGroupCSV);
    void SelectPersonelForMIS();
    // A pick list of every user with a Selected column (false).
    void SelectForMailGroupSetup();
    // The users a report-automation job may run as, of the listed types: the automatic runs
    // named by their settings in the computed columns UserIdCode, FirstName and LastName,
    // every other user by his own.
    void SelectForReportAutomationSetup(const TPersonelTypeSet& APersonelTypeSet);
    // Staff search: ordinary and hotel users of the listed hotels and every automatic and
    // service user; each criterion a LIKE on its column ("*" and "?" are wildcards), joined
    // by OR for bfOR and by AND otherwise.
    void SelectForSearch(const QString& AHotels, bool AShowInactive, TBooleanFunction ABooleanFunction,
                         const QString& AFirstName, const QString& ALastName, const QString& AUserID,
                         const QString& AEmail, const QString& ADepartment, const QString& VisibleFields);
    // One user with his titles in the letter's country (Title1) and the hotel's (Title2).
    void SelectUserForLetter(int aLogin, int aCountry);
    // The hotel user (type utHotel) of hotel AHotelNumber: active, not deleted and in a
    // department of that hotel that is not deleted. AUserIDNumber does not narrow it.
    void SelectDefaultUISettingUserId(int AUserIDNumber, int AHotelNumber);

    // --- conditions added to what the caller prepared
    // The user-type condition; an empty set adds none.
    void SelectByPersonelTypeSet(TPersonelTypeSet ATypes);
    void SelectOnlyActive(bool AOrderBy);
    void SelectOnlyActiveForUserChange();
    void ExcludeAutoDayNight();
    void SelectTreaters();

    // --- on an open instance
    // Moves to the user with this number; false when closed or not found.
    bool GetByPk(int AValue);
    // The user's type; utNotDefined when closed or not found. By login name with regard to
    // case.
    TUserType GetUserTypeNumber(const QString& AUserIDCode);
    TUserType GetUserTypeNumber(int AUserIDNumber);

    // --- class operations
    // Every user, read once on first use and kept on the nexus.
    static TPersonnelFX* Shared();
    // The first user of SelectDefaultUISettingUserId; -1 when there is none.
    static int GetDefaultUISettingUserId(int AUserIDNumber, int AHotelNumber);
    // The numbers of the users of the two automatic runs, joined by ",".
    static QString GetAutousers();
    // Active, not deleted users other than the automatic runs, by first and last name;
    // owned by the nexus, opened once.
    static TPersonnelFX* SharedActive();
    // In Shared: the first user of the type (-1 when none), the number of a login name in any
    // case (0 when none), the login name of a number (empty when none).
    static int UserIdNumberByType(TUserType AUserType);
    static int UserIdByCode(const QString& Value);
    static QString UserIDCodeNumber(int UserIDNumber);
    // Against the support login (TCredentialCL): the name in any case, the password typed.
    static TMasterLoginState MasterLoginCheck(const QString& AUserName, const QString& APassword);
    static bool IsMasterLogin(const QString& AUserName, const QString& APassword);
    // Whether the user exists; AUserType becomes his type then and is left otherwise.
    static bool ExistsUserIDNumber(int AUserIDNumber, TUserType& AUserType);
    // Full names ("first last"): of the staff member bound to a hall, to a hall of that type,
    // and of a user (a single blank when there is none).
    static QString GetPersonnelFullname(int AHallID);
    static QString GetPersonnelFullnameFromConferenceTypeNumber(int AConferenceTypeNumber);
    static QString GetPersonnelFullNameFromLogin(int AUserIDNumber);
    // A column of the user's row; empty (false) without a row.
    static QString GetPersonnelHotelEmailAddress(int AUserIDNumber);
    static QString GetPersonnelHotelEmailPassword(int AUserIDNumber);
    static QString GetPersonnelEmailOffice365Loginusername(int AUserIDNumber);
    static QString GetPersonnelEmailOffice365LoginPassword(int AUserIDNumber);
    static bool GetNoBackgroundImage(int AUserIDNumber);
    // False only when the address belongs to users none of whom is active and not deleted.
    static bool GetPersonelActiveByMail(const QString& AMailAddress);
    // Writes on the caller's writeable state.
    static void SetLanguageID(TDbState* AState, int AUserIDNumber, int ALanguageID);
    static void SetLastWareGroupUsed(TDbState* AState, int AUserIDNumber, int AWareGroupNumber);
    // A new ordinary user "NewUser<AId>" without password; false, writing nothing, for AId
    // 0 or less.
    static bool CreateNew(TDbState* AState, int AId, int AZipCodeId, int APasswordExpireAfter, TDateTime ASystemDate);
};
