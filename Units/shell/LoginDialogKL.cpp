#include "Units/shell/LoginDialogKL.h"

namespace LoginDialogKL {

const TResString Caption = {"LoginDialog.Caption", "Login"};
const TResString HotelLabel = {"LoginDialog.HotelLabel", "&Hotel:"};
const TResString DepartmentLabel = {"LoginDialog.DepartmentLabel", "&Department:"};
const TResString UserLabel = {"LoginDialog.UserLabel", "&User:"};
const TResString PasswordLabel = {"LoginDialog.PasswordLabel", "&Password:"};
const TResString ProjectLabel = {"LoginDialog.ProjectLabel", "P&roject:"};
const TResString QuickUserSwitch = {"LoginDialog.QuickUserSwitch", "Quick User Switch"};
const TResString OkButton = {"LoginDialog.OkButton", "&OK"};
const TResString CancelButton = {"LoginDialog.CancelButton", "&Cancel"};
const TResString InvalidLogin = {"LoginDialog.InvalidLogin", "Invalid username or password."};
const TResString NoAccess = {"LoginDialog.NoAccess", "You do not have access to this part of Velkado."};
const TResString PasswordExpiredAsk = {"LoginDialog.PasswordExpiredAsk",
                                       "Your password has expired, do you wish to change it now ?"};
const TResString PasswordExpired = {"LoginDialog.PasswordExpired", "Your password has expired."};
const TResString ContactAdministrator = {"LoginDialog.ContactAdministrator", "Contact your System Administrator"};
const TResString UnknownError = {"LoginDialog.UnknownError",
                                 "An unknown error occurred.\r\nPlease try again or contact Velkado Support."};
const TResString PasswordWillExpire = {"LoginDialog.PasswordWillExpire",
                                       "Your password will expire in %d days, do you wish to change it now ?"};
const TResString NoAccessToHotel = {nullptr, "You don't have access to this hotel."};
const TResString NoAccessToDepartment = {nullptr, "You don't have access to this department."};
const TResString CardReadFailed = {nullptr, "Card read failed. Please try again."};
const TResString ChangeCaption = {"LoginDialog.ChangeCaption", "Change password"};
const TResString ChangeTitle = {"LoginDialog.ChangeTitle", "Change password."};
const TResString ChangeText = {"LoginDialog.ChangeText",
                               "Please type your new password below,\r\nand repeat it for security reasons.\r\n\r\n"
                               "Please notice you must choose a \r\nNEW password"};
const TResString NewPassword = {"LoginDialog.NewPassword", "New password"};
const TResString RepeatPassword = {"LoginDialog.RepeatPassword", "Repeat password"};
const TResString PasswordNotStored = {"LoginDialog.PasswordNotStored",
                                      "The new password was not stored. It is too short or blank."};
const TResString EnterMasterPassword = {"LoginDialog.EnterMasterPassword", "Enter master password"};
const TResString PlainOk = {"LoginDialog.PlainOk", "OK"};
const TResString PlainCancel = {"LoginDialog.PlainCancel", "Cancel"};

}   // namespace LoginDialogKL
