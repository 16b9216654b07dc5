// The window settings store on a fixture database: saving replaces a user's row, the
// settings editor copies and deletes the cashier's kinds between users, and the copy of
// every setting leaves the source user's own rows alone.
#include "tests/Units/dataclasses/UISettingTestSupport.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"

namespace {

const QByteArray OptionsBytes("[Options]\r\nA=1\r\n\r\n\x00\xE6", 21);
const QByteArray InvoicesBytes("[Invoices]\r\nColumns=12\r\nWide=1\r\n\r\n");

class UISettingStoreTest : public TUISettingDbTest {
protected:
    // Runs the manager's work on a state with a transaction, as the settings editor does.
    template <typename Work>
    bool WithManager(Work AWork)
    {
        TDbState* state = TXState::Get(QStringLiteral("UISettingStoreTest"), nullptr, true);
        bool result = false;
        try {
            TUISettingMX mx;
            mx.SetState(state);
            result = AWork(mx);
        } catch (...) {
            TXState::Drop(state, false);
            throw;
        }
        TXState::Drop(state, true);
        return result;
    }

    QString Options() const { return UISettingName(TUISettingKind::uiskCashierGuiOptions); }
    QString ResultList() const { return UISettingName(TUISettingKind::uiskCashierInvoiceResult); }
    QString Invoices() const { return UISettingName(TUISettingKind::uiskCashierInvoices); }
};

}   // namespace

TEST_F(UISettingStoreTest, SavingTwiceKeepsOneRowAndLoadingFindsItByType)
{
    TDbState* state = TXState::Get(QStringLiteral("UISettingStoreTest.Save"), nullptr, true);
    TUISettingMX::SaveSetting(state, "ReportsArrivals", 7, "first", TUISettingType::uistRosiIniFile);
    TUISettingMX::SaveSetting(state, "ReportsArrivals", 7, "second", TUISettingType::uistHallScheduler);
    TUISettingMX::SaveSetting(state, "ReportsArrivals", 8, "other user", TUISettingType::uistRosiIniFile);
    TXState::Drop(state, true);
    EXPECT_EQ(SettingRows(), (QStringList{"ReportsArrivals/7/2=" + QByteArray("second").toHex(),
                                          "ReportsArrivals/8/1=" + QByteArray("other user").toHex()}));

    QByteArray bytes("untouched");
    EXPECT_FALSE(TUISettingMX::LoadIniFile("ReportsArrivals", 7, bytes, TUISettingType::uistRosiIniFile));
    EXPECT_EQ(bytes, "untouched");
    EXPECT_TRUE(TUISettingMX::LoadIniFile("reportsarrivals", 7, bytes, TUISettingType::uistHallScheduler));
    EXPECT_EQ(bytes, "second");
    TUISettingFX* byType = TUISettingMX::LoadSettingByType(TUISettingType::uistRosiIniFile);
    EXPECT_EQ(byType->RecordCount(), 1);
}

TEST_F(UISettingStoreTest, CopyingKindsCopiesTheSourceBytesExactly)
{
    AddSetting(Options(), 1, OptionsBytes);
    AddSetting(Invoices(), 1, InvoicesBytes);
    AddSetting(ResultList(), 1, "result list of the source");
    AddSetting(Options(), 2, "old options of user 2");
    AddSetting(ResultList(), 2, "kept: not a copied kind");
    AddSetting("TOtherForm", 3, "kept: not a cashier setting");

    const bool copied = WithManager([&](TUISettingMX& mx) {
        const bool result = mx.CopySetting({TUISettingKind::uiskCashierGuiOptions, TUISettingKind::uiskCashierInvoices}, 1, "2, 3");
        EXPECT_TRUE(mx.ApplyData());
        return result;
    });
    EXPECT_TRUE(copied);
    const QString options = QString::fromLatin1(OptionsBytes.toHex());
    const QString invoices = QString::fromLatin1(InvoicesBytes.toHex());
    EXPECT_EQ(SettingRows(), (QStringList{
                                 "CachierInvoiceForm/1/1=" + invoices,
                                 "TCashierGuiOptionsForm/1/1=" + options,
                                 "TformSearchResultInvoice/1/1=" + QString::fromLatin1(QByteArray("result list of the source").toHex()),
                                 "CachierInvoiceForm/2/1=" + invoices,
                                 "TCashierGuiOptionsForm/2/1=" + options,
                                 "TformSearchResultInvoice/2/1=" + QString::fromLatin1(QByteArray("kept: not a copied kind").toHex()),
                                 "CachierInvoiceForm/3/1=" + invoices,
                                 "TCashierGuiOptionsForm/3/1=" + options,
                                 "TOtherForm/3/1=" + QString::fromLatin1(QByteArray("kept: not a cashier setting").toHex()),
                             }));
}

TEST_F(UISettingStoreTest, CopyingAKindTheSourceLacksLeavesAnEmptySetting)
{
    AddSetting(Invoices(), 2, "old invoices of user 2");
    EXPECT_TRUE(WithManager([&](TUISettingMX& mx) {
        const bool result = mx.CopySetting({TUISettingKind::uiskCashierInvoices}, 1, "2");
        mx.ApplyData();
        return result;
    }));
    EXPECT_EQ(SettingRows(), QStringList{"CachierInvoiceForm/2/1="});
}

TEST_F(UISettingStoreTest, CopyingEverySettingKeepsTheSourcesOwnRows)
{
    AddSetting("TFormA", 1, OptionsBytes);
    AddSetting("TFormB", 1, "b of the source", 2);
    AddSetting("TFormOld", 2, "replaced");
    AddSetting("TFormOld", 4, "not a destination");

    // The source user stands in the destination list as well: his rows stay.
    EXPECT_FALSE(WithManager([&](TUISettingMX& mx) { return mx.CopySetting({}, 1, "2,1"); }));
    const QString options = QString::fromLatin1(OptionsBytes.toHex());
    const QString b = QString::fromLatin1(QByteArray("b of the source").toHex());
    EXPECT_EQ(SettingRows(), (QStringList{"TFormA/1/1=" + options, "TFormB/1/2=" + b, "TFormA/2/1=" + options,
                                          "TFormB/2/2=" + b,
                                          "TFormOld/4/1=" + QString::fromLatin1(QByteArray("not a destination").toHex())}));

    EXPECT_FALSE(WithManager([&](TUISettingMX& mx) { return mx.CopySetting({}, 0, "2"); }));
    EXPECT_FALSE(WithManager([&](TUISettingMX& mx) { return mx.CopySetting({TUISettingKind::uiskCashierInvoices}, 1, ""); }));
    EXPECT_THROW(WithManager([&](TUISettingMX& mx) { return mx.CopySetting({}, 1, "2) OR (1=1"); }), std::exception);
}

TEST_F(UISettingStoreTest, DeletingOneKindLeavesTheOthers)
{
    AddSetting(Options(), 1, "o");
    AddSetting(Invoices(), 1, "i");
    AddSetting(ResultList(), 1, "r");
    AddSetting(Invoices(), 2, "other user");
    EXPECT_FALSE(WithManager([&](TUISettingMX& mx) { return mx.DeleteSetting({}, 1); }));
    EXPECT_FALSE(WithManager([&](TUISettingMX& mx) { return mx.DeleteSetting({TUISettingKind::uiskCashierInvoices}, 0); }));
    EXPECT_TRUE(WithManager([&](TUISettingMX& mx) {
        const bool result = mx.DeleteSetting({TUISettingKind::uiskCashierInvoices}, 1);
        mx.ApplyData();
        return result;
    }));
    EXPECT_EQ(SettingRows(), (QStringList{"TCashierGuiOptionsForm/1/1=" + QString::fromLatin1(QByteArray("o").toHex()),
                                          "TformSearchResultInvoice/1/1=" + QString::fromLatin1(QByteArray("r").toHex()),
                                          "CachierInvoiceForm/2/1=" + QString::fromLatin1(QByteArray("other user").toHex())}));
}

TEST_F(UISettingStoreTest, TheSettingsEditorsLists)
{
    AddSetting(Options(), UserId(Manager), "o");
    AddSetting(Options(), UserId(Sales), "o");
    AddSetting(Invoices(), UserId(Sales), "i");
    AddSetting("TSomeReport", UserId(Sales), "r");
    AddSetting("TAutomated", UserId("AUTODAY"), "r");   // an automation user: not listed
    AddSetting("System", UserId(Reception), "s");
    Execute(QStringLiteral("UPDATE Personel SET ActivePerson = 0 WHERE UserIDCode = :C"), {{QStringLiteral("C"), Reception}});

    TUISettingFX editor;
    editor.Select4DslSettingEditor();
    editor.Client()->Open();
    editor.UpdateDisplayName();
    QStringList kinds;
    for (editor.Client()->First(); !editor.Client()->Eof(); editor.Client()->Next())
        kinds << editor.Client()->FieldByName(TUISettingFX::DisplayNameField)->AsString();
    kinds.sort();
    EXPECT_EQ(kinds, (QStringList{"Cashier GUI Options", "Cashier Invoices"}));

    // The active users that own settings, by first name: Björn (SALES) before Mette (MANAGER).
    TUISettingFX users;
    users.Select4UserIdList();
    users.Open();
    QStringList codes;
    for (users.First(); !users.Eof(); users.Next())
        codes << users.FieldByName("UserIDCode")->AsString();
    EXPECT_EQ(codes, (QStringList{Sales, Manager}));

    EXPECT_EQ(TUISettingFX::CSV2Set("Cashier Invoices,Something else"), TUISettingKindSet{TUISettingKind::uiskCashierInvoices});
    EXPECT_TRUE(TUISettingFX::CSV2Set("").IsEmpty());

    TUISettingMX mx;
    EXPECT_TRUE(mx.RefreshData());
    EXPECT_EQ(mx.GetMasterDataset()->RecordCount(), 5);
}
