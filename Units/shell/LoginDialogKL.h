#pragma once
// The translated texts of the sign-in dialogs: the login dialog's refusals and questions,
// the password change and the master password. The card reader's three texts are shown as
// they stand (no translation).
#include "Units/foundation/TranslationTL.h"

namespace LoginDialogKL {

// Login dialog.
extern const TResString Caption;                 // "Login"
extern const TResString HotelLabel;              // "&Hotel:"
extern const TResString DepartmentLabel;         // "&Department:"
extern const TResString UserLabel;               // "&User:"
extern const TResString PasswordLabel;           // "&Password:"
extern const TResString ProjectLabel;            // "P&roject:"
extern const TResString QuickUserSwitch;         // "Quick User Switch"
extern const TResString OkButton;                // "&OK"
extern const TResString CancelButton;            // "&Cancel"
extern const TResString InvalidLogin;            // "Invalid username or password."
extern const TResString NoAccess;                // "You do not have access to this part of Velkado."
extern const TResString PasswordExpiredAsk;      // "Your password has expired, do you wish to change it now ?"
extern const TResString PasswordExpired;         // "Your password has expired."
extern const TResString ContactAdministrator;    // "Contact your System Administrator"
extern const TResString UnknownError;            // "An unknown error occurred.\r\nPlease try again or …"
extern const TResString PasswordWillExpire;      // "Your password will expire in %d days, do you wish …"
extern const TResString NoAccessToHotel;         // "You don't have access to this hotel."
extern const TResString NoAccessToDepartment;    // "You don't have access to this department."
extern const TResString CardReadFailed;          // "Card read failed. Please try again."
// Password change.
extern const TResString ChangeCaption;           // "Change password"
extern const TResString ChangeTitle;             // "Change password."
extern const TResString ChangeText;              // "Please type your new password below, …"
extern const TResString NewPassword;             // "New password"
extern const TResString RepeatPassword;          // "Repeat password"
extern const TResString PasswordNotStored;       // "The new password was not stored. …"
// Master password.
extern const TResString EnterMasterPassword;     // "Enter master password"
extern const TResString PlainOk;                 // "OK"
extern const TResString PlainCancel;             // "Cancel"

}   // namespace LoginDialogKL
