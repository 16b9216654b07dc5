#pragma once
// How a typed password or PIN code is checked against a stored hash, and the settings of the
// support (master) login. A typed text is always hashed first: a text that equals a stored
// hash is not the password, so a leaked hash signs nobody in. The support login's user code
// and password hash are installation settings, never part of the program: the keys UserCode
// and PasswordHash of section [Support] of VelkadoDb.ini in the data folder, the file the
// installation protects. The environment is never read for them: whoever starts the program
// sets it. Without both there is no support login. Neither is ever logged or shown.
#include "Units/foundation/BaseCL.h"

#include <QString>

class TCredentialCL : public TBaseCL {
public:
    // The typed text's hash equals the stored one, without regard to case; an empty text or
    // an empty stored hash never matches.
    static bool PasswordMatches(const QString& ATyped, const QString& AStoredHash);

    // The configured support user code; empty without a support login.
    static QString SupportUserCode();
    // Whether a support login is configured (a user code and a password hash).
    static bool SupportLoginConfigured();
    // The configured user code, compared without regard to case; false without one.
    static bool IsSupportUserCode(const QString& AUserName);
    // Whether the typed text is the support password; false without one.
    static bool IsSupportPassword(const QString& APassword);
};
