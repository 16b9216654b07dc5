// Typed passwords against stored hashes, and the support login's installation settings.
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SupportLoginFile.h"

#include "Units/foundation/StringCL.h"
#include "Units/login/CredentialCL.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(CredentialTest, ATypedTextIsHashedBeforeItIsCompared)
{
    const QString stored = TString::MakePasswordHash(QStringLiteral("Secret-1"));
    struct Case {
        QString Typed;
        QString Stored;
        bool Matches;
    };
    const Case cases[] = {
        {QStringLiteral("Secret-1"), stored, true},
        {QStringLiteral("SECRET-1"), stored, true},        // the hash is of the lower-case text
        {QStringLiteral("secret-1"), stored.toLower(), true},
        {QStringLiteral("Secret-2"), stored, false},
        {stored, stored, false},                           // the stored hash typed as password
        {stored.toLower(), stored, false},
        {QString(), stored, false},
        {QString(), QString(), false},
        {QStringLiteral("x"), QString(), false},           // a row without a password
        {QStringLiteral("Secret-1"), QStringLiteral("Secret-1"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TCredentialCL::PasswordMatches(c.Typed, c.Stored), c.Matches) << c.Typed.toStdString();
}

TEST(CredentialTest, TheSupportLoginIsAnInstallationSettingOrNone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TScopedEnv home("VELKADO_HOME", dir.path());
    EXPECT_FALSE(TCredentialCL::SupportLoginConfigured());
    EXPECT_FALSE(TCredentialCL::IsSupportUserCode(QString()));
    EXPECT_FALSE(TCredentialCL::IsSupportPassword(QString()));

    {
        TScopedSupportLogin file(dir.path(), QStringLiteral("HELPDESK"), QStringLiteral("FROMFILE1"));
        EXPECT_TRUE(TCredentialCL::SupportLoginConfigured());
        EXPECT_TRUE(TCredentialCL::IsSupportUserCode(QStringLiteral("helpdesk")));
        EXPECT_TRUE(TCredentialCL::IsSupportPassword(QStringLiteral("FROMFILE1")));
        EXPECT_FALSE(TCredentialCL::IsSupportPassword(TString::MakePasswordHash(QStringLiteral("FROMFILE1"))));
    }

    // A hash that is no hash configures nothing.
    {
        QFile ini(QDir(dir.path()).filePath(QStringLiteral("VelkadoDb.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Support]\nUserCode=HELPDESK\nPasswordHash=FROMFILE1\n");
    }
    EXPECT_FALSE(TCredentialCL::SupportLoginConfigured());
    EXPECT_FALSE(TCredentialCL::IsSupportUserCode(QStringLiteral("HELPDESK")));
    QFile::remove(QDir(dir.path()).filePath(QStringLiteral("VelkadoDb.ini")));
}

// Whoever starts the program sets its environment: a support login defined there counts for
// nothing, neither alone nor against the installation's file.
TEST(CredentialTest, TheEnvironmentDefinesNoSupportLogin)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TScopedEnv home("VELKADO_HOME", dir.path());
    TScopedEnv envUser("VELKADO_SUPPORT_USER", "SUPPORTX");
    TScopedEnv envHash("VELKADO_SUPPORT_PASSWORD_HASH", TString::MakePasswordHash(QStringLiteral("ENVPASS1")));
    EXPECT_FALSE(TCredentialCL::SupportLoginConfigured());
    EXPECT_FALSE(TCredentialCL::IsSupportUserCode(QStringLiteral("SupportX")));
    EXPECT_FALSE(TCredentialCL::IsSupportPassword(QStringLiteral("envpass1")));

    TScopedSupportLogin file(dir.path(), QStringLiteral("HELPDESK"), QStringLiteral("FROMFILE1"));
    EXPECT_EQ(TCredentialCL::SupportUserCode(), QStringLiteral("HELPDESK"));
    EXPECT_FALSE(TCredentialCL::IsSupportUserCode(QStringLiteral("SupportX")));
    EXPECT_FALSE(TCredentialCL::IsSupportPassword(QStringLiteral("envpass1")));
    EXPECT_TRUE(TCredentialCL::IsSupportPassword(QStringLiteral("fromfile1")));
}

}   // namespace
