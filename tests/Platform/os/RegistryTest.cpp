#include "Platform/os/Registry.h"

#include "tests/support/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace os;

TEST(RegistryTest, KeyPathsAreSectionsOfTheDataFolderFileFoundInAnyCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TScopedEnv home("VELKADO_HOME", dir.path());
    TRegistry registry;
    EXPECT_EQ(registry.FileName(), QDir(dir.path()).filePath(QStringLiteral("registry.ini")));
    const QString key = QStringLiteral("Software\\Velkado\\hotel.db\\FRONT-1");
    EXPECT_FALSE(registry.KeyExists(key));
    EXPECT_EQ(registry.ReadInteger(key, QStringLiteral("LastHotelNumber"), -1), -1);

    registry.WriteInteger(key, QStringLiteral("LastHotelNumber"), 3);
    registry.WriteString(key, QStringLiteral("LastUserName"), QStringLiteral("ANNA"));
    registry.WriteString(QStringLiteral("Software\\Velkado\\other.db\\FRONT-1"), QStringLiteral("LastUserName"),
                         QStringLiteral("BO"));
    // Another reader of the same file, and the key written another way.
    TRegistry again(registry.FileName());
    EXPECT_TRUE(again.KeyExists(QStringLiteral("\\software\\VELKADO\\hotel.db\\front-1\\")));
    EXPECT_EQ(again.ReadInteger(key, QStringLiteral("lasthotelnumber"), -1), 3);
    EXPECT_EQ(again.ReadString(key, QStringLiteral("LastUserName")), QStringLiteral("ANNA"));
    EXPECT_EQ(again.ReadInteger(key, QStringLiteral("LastUserName"), -1), -1);

    QFile file(registry.FileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("[Software\\Velkado\\hotel.db\\FRONT-1]"))) << text.toStdString();

    again.DeleteValue(key, QStringLiteral("LastUserName"));
    EXPECT_FALSE(registry.ValueExists(key, QStringLiteral("LastUserName")));
    EXPECT_TRUE(registry.ValueExists(key, QStringLiteral("LastHotelNumber")));
    again.DeleteKey(key);
    EXPECT_FALSE(registry.KeyExists(key));
    EXPECT_EQ(registry.ReadString(QStringLiteral("Software\\Velkado\\other.db\\FRONT-1"), QStringLiteral("LastUserName")),
              QStringLiteral("BO"));
}
