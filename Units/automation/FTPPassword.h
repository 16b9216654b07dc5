#pragma once
// The stored form of an FTP target's password (ReportAutomationFTPSetting.Password): AES-256
// in GCM mode under the installation's key, written as "enc1:" followed by Base64 of the
// 12-byte nonce, the cipher text and the 16-byte tag. The key is the file secret.key in the
// program's data folder, 32 random bytes made with mode 0600 on first use; a key file that
// other users may read or write is refused. A stored value without the prefix is a password
// saved as plain text before, still used as it stands until its next save protects it.
// Neither function puts a password, plain or protected, into an exception's text.
#include <QString>

// "enc1:": the stored form of this protection.
extern const QString ProtectedPasswordPrefix;
// The name of the installation's key file in the program's data folder.
extern const QString InstallationKeyFileName;

// The protected form of APassword, with a fresh nonce; the empty password stays empty. Makes
// the key file when there is none. Raises when the key is refused or cannot be made, and
// when the protected form would not fit the column.
QString ProtectPassword(const QString& APassword);
// The password of a stored value: a protected one decrypted (raises when the key does not
// open it or the value was changed), a plain one as it stands.
QString UnprotectPassword(const QString& AStored);
// Whether a stored value is in the protected form.
bool IsProtectedPassword(const QString& AStored);
