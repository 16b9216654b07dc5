// The services built on the settings: the mail-server sets, the central-office questions,
// the hosted servers with the install-backup folder, one instance per database, and reads
// from several threads at once.
#include "tests/Units/settings/SettingsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BaseX.h"
#include "Units/data/SystemMX.h"
#include "Units/foundation/SystemKL.h"
#include "Units/settings/CentralOfficeSMX.h"
#include "Units/settings/HotelSetupMX.h"
#include "Units/settings/MailServer.h"

#include <thread>
#include <vector>

namespace {

class TServicesTest : public TSettingsTest {};

TEST_F(TServicesTest, WithoutAnUnattendedHostTheUnattendedSetIsTheInteractiveOne)
{
    AddRow(QStringLiteral("EMail_Host"), QStringLiteral("smtp.hotel.example"));
    AddRow(QStringLiteral("EMail_Password"), QStringLiteral("first"));
    AddRow(QStringLiteral("EMail_From"), QStringLiteral("Reception"));
    AddRow(QStringLiteral("EMailTLS"), QStringLiteral("3"));
    AddRow(QStringLiteral("UserIdNonGUI"), QStringLiteral("robot"));
    TMailServer& server = GetMailServer();
    const TMailServerAuth gui = server.Gui();
    EXPECT_EQ(gui.Host, QStringLiteral("smtp.hotel.example"));
    EXPECT_EQ(gui.Password, QStringLiteral("first"));
    EXPECT_EQ(gui.FromName, QStringLiteral("Reception"));
    EXPECT_EQ(gui.ClientTlsMode, 3);
    EXPECT_TRUE(server.NoGui() == gui) << "the other unattended values are not used";
    // Read once per process: a later change is not seen.
    Execute(QStringLiteral("UPDATE HotelSetup SET KeyValue = 'second' WHERE SearchKey = 'EMail_Password'"));
    THotelSetupTX::CacheClear(true);
    EXPECT_EQ(GetMailServer().Gui().Password, QStringLiteral("first"));
}

TEST_F(TServicesTest, AnUnattendedHostBringsItsOwnSet)
{
    AddRow(QStringLiteral("EMail_From"), QStringLiteral("Reception"));
    AddRow(QStringLiteral("HostNonGUI"), QStringLiteral("smtp.robot.example"));
    AddRow(QStringLiteral("UserIdNonGUI"), QStringLiteral("robot"));
    AddRow(QStringLiteral("AuthenticationNonGUI"), QStringLiteral("1"));
    const TMailServerAuth noGui = GetMailServer().NoGui();
    EXPECT_EQ(noGui.Host, QStringLiteral("smtp.robot.example"));
    EXPECT_EQ(noGui.UserId, QStringLiteral("robot"));
    EXPECT_TRUE(noGui.UseAuthentication);
    EXPECT_TRUE(noGui.FromName.isEmpty()) << "not the interactive sender";
}

TEST_F(TServicesTest, CentralOfficeQuestions)
{
    EXPECT_EQ(TCentralOfficeSMX::CentralBookingType(), TCentralOfficeType::cotNone);
    EXPECT_EQ(TCentralOfficeSMX::HotelNumberLocal(), 0);
    const int row = AddRow(QStringLiteral("BookkeepingPerHotel"), QStringLiteral("0"));
    AddHotelValue(row, 17, QStringLiteral("1"));
    AddRow(QStringLiteral("CentralBookingType"), QStringLiteral("263"));   // 7 in the low byte
    THotelSetupTX::CacheClear(true);
    EXPECT_TRUE(TCentralOfficeSMX::BookkeepingPerHotel(17));
    EXPECT_FALSE(TCentralOfficeSMX::BookkeepingPerHotel(18));
    EXPECT_EQ(TCentralOfficeSMX::CentralBookingType(), TCentralOfficeType::cotMPMS);
    Hotels->List = {{17, 1, false}, {18, 3, true}};
    EXPECT_EQ(TCentralOfficeSMX::HotelNumberLocal(), 3);
    Hotels->List = {{17, 1, false}, {18, 3, false}};
    EXPECT_EQ(TCentralOfficeSMX::HotelNumberLocal(), 0);
}

TEST_F(TServicesTest, HostedServersAndTheInstallBackupFolder)
{
    // The connection file names the server "embedded".
    EXPECT_FALSE(TXState::IsHosted());
    EXPECT_EQ(THotelSetupTX::GetFileBackupPath(), QString());
    AddRow(QStringLiteral("HostedServers"), QStringLiteral("SQL01,Embedded,SQL03"));
    AddRow(QStringLiteral("HostedServersNO"), QStringLiteral("OSLO1,OSLO2"));
    AddRow(QStringLiteral("HostedFileBackupShare"), QStringLiteral("\\\\backup\\install"));
    THotelSetupTX::CacheClear(true);
    EXPECT_TRUE(TXState::IsHosted());
    EXPECT_FALSE(TXState::IsHostedNO());
    EXPECT_EQ(THotelSetupTX::GetFileBackupPath(), QStringLiteral("\\\\backup\\install\\hotel.db"));
    AddRow(QStringLiteral("FileBackUpPath"), QStringLiteral("/srv/backup"));
    THotelSetupTX::CacheClear(true);
    EXPECT_EQ(THotelSetupTX::GetFileBackupPath(), QStringLiteral("/srv/backup"));
}

TEST_F(TServicesTest, AnUnnamedServerIsNeverHosted)
{
    WriteConnectionFile(QStringLiteral("[Database]\nDatabaseName=hotel.db\n"));
    AddRow(QStringLiteral("HostedServers"), QStringLiteral("SQL01,SQL02"));
    EXPECT_FALSE(TXState::IsHosted());
}

TEST_F(TServicesTest, OneInstancePerDatabaseFollowsTheSetting)
{
    const QString plain = TSystemMX::GetUniqueModuleID(TProgramPart::ppReports);
    EXPECT_FALSE(plain.startsWith(QStringLiteral("__")));
    AddRow(QStringLiteral("InstancePerDatabase"), QStringLiteral("1"));
    THotelSetupTX::CacheClear(true);
    const QString perDatabase = TSystemMX::GetUniqueModuleID(TProgramPart::ppReports);
    EXPECT_TRUE(perDatabase.startsWith(QStringLiteral("__"))) << perDatabase.toStdString();
    EXPECT_TRUE(perDatabase.endsWith(QStringLiteral("__") + plain));
    EXPECT_EQ(TSystemMX::GetUniqueModuleID(TProgramPart::ppImport).count(QStringLiteral("__")), 2);
}

TEST_F(TServicesTest, TheVersionNumberShownIsTheSEVersionSettingWhenItHasOne)
{
    const QString saved = VersionText;
    VersionText = QStringLiteral("1.0.0.0");
    EXPECT_EQ(GetVersionNumber(), QStringLiteral("1.0.0.0"));
    AddRow(QStringLiteral("SEVersionNumber"), QStringLiteral("12.4 SE"));
    THotelSetupTX::CacheClear(true);
    EXPECT_EQ(GetVersionNumber(), QStringLiteral("12.4 SE"));
    VersionText = saved;
}

TEST_F(TServicesTest, ThreadsReadWhileTheMainThreadWrites)
{
    const int row = AddRow(QStringLiteral("SortHotelList"), QStringLiteral("0"));
    AddHotelValue(row, 17, QStringLiteral("1"));
    AddHotelValue(row, 18, QStringLiteral("2"));
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&, t] {
            const int hotel = 17 + t % 2;
            for (int i = 0; i < 200; ++i)
                if (THotelSetupTX::SettingInt(TSetting::hsSortHotelList, hotel) != hotel - 16)
                    ++wrong;
        });
    for (int i = 0; i < 20; ++i)
        THotelSetupTX::SetSettingInt(TSetting::hsMaxBookingDays, 300 + i);
    for (std::thread& r : readers)
        r.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(THotelSetupTX::SettingInt(TSetting::hsMaxBookingDays), 319);
}

}   // namespace
