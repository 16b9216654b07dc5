#include "Units/foundation/TranslationTL.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <vector>

namespace {

class TranslationTLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TResourceStrings::Reset();
        TranslationTL::TUnitController::Initialization();
    }
    void TearDown() override
    {
        TranslationTL::TUnitController::Finalization();
        TResourceStrings::Reset();
    }
};

class TRecordingRAH : public TRessourceArrayHandler {
public:
    TRecordingRAH(std::vector<int>& ACalls, int AId, bool* AFreed = nullptr)
        : FCalls(ACalls), FId(AId), FFreed(AFreed) {}
    ~TRecordingRAH() override
    {
        if (FFreed != nullptr)
            *FFreed = true;
    }
    void Reload() override { FCalls.push_back(FId); }

private:
    std::vector<int>& FCalls;
    int FId;
    bool* FFreed;
};

bool AddFile(const QString& ACode, const QByteArray& AContent)
{
    QBuffer buffer;
    buffer.setData(AContent);
    buffer.open(QIODevice::ReadOnly);
    return TResourceStrings::AddTexts(ACode, buffer);
}

} // namespace

TEST_F(TranslationTLTest, ChangeLanguageReloadsEveryHandlerOnceInRegistrationOrder)
{
    std::vector<int> calls;
    TRessourceHandlerList::ChangeLanguage();   // no list yet: nothing to call
    for (int id : {3, 1, 2})
        TRessourceHandlerList::Shared().AddObject(new TRecordingRAH(calls, id));
    TRessourceHandlerList::ChangeLanguage();
    EXPECT_EQ(calls, (std::vector<int>{3, 1, 2}));
    TRessourceHandlerList::ChangeLanguage();
    EXPECT_EQ(calls, (std::vector<int>{3, 1, 2, 3, 1, 2}));
}

TEST_F(TranslationTLTest, FinalizationFreesTheHandlersAndInitializationStartsWithoutAList)
{
    std::vector<int> calls;
    bool freed = false;
    TRessourceHandlerList::Shared().AddObject(new TRecordingRAH(calls, 1, &freed));
    TranslationTL::TUnitController::Finalization();
    EXPECT_TRUE(freed);
    TranslationTL::TUnitController::Initialization();
    TRessourceHandlerList::ChangeLanguage();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(TRessourceHandlerList::Shared().Count(), 0);
}

TEST_F(TranslationTLTest, LoadGivesTheCurrentLanguageWithEnglishForWhatALanguageLacks)
{
    const TResString translated{"Test.0", "Monday"};
    const TResString untranslated{"Test.1", "Tuesday"};
    const TResString fixedText{nullptr, "Fixed"};
    TResourceStrings::AddTexts(QStringLiteral("xx"), {{QStringLiteral("Test.0"), QStringLiteral("Montag")},
                                                      {QStringLiteral("Fixed"), QStringLiteral("Fest")}});
    struct Case {
        const char* Language;
        bool Switched;
        const char* Current;
        const char* Translated;
    };
    const Case cases[] = {
        {"", true, "EN", "Monday"},
        {"XX", true, "XX", "Montag"},
        {"YY", false, "XX", "Montag"},   // unknown: the language stays
        {"en", true, "EN", "Monday"},
        {" xx ", true, "XX", "Montag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Language);
        EXPECT_EQ(TResourceStrings::SetLanguage(QString::fromLatin1(c.Language)), c.Switched);
        EXPECT_EQ(TResourceStrings::Language(), QString::fromLatin1(c.Current));
        EXPECT_EQ(TResourceStrings::Load(translated), QString::fromLatin1(c.Translated));
        EXPECT_EQ(TResourceStrings::Load(untranslated), QStringLiteral("Tuesday"));
        EXPECT_EQ(TResourceStrings::Load(fixedText), QStringLiteral("Fixed"));
    }
}

TEST_F(TranslationTLTest, LanguageFilesReadIdentifiersTextsAndEscapes)
{
    ASSERT_TRUE(AddFile(QStringLiteral("XX"),
                        "# comment=not a text\r\n"
                        "\n"
                        "A.0=First line\\rSecond\r\n"
                        "A.1 = x=y \\\\r\\n\n"
                        "no separator\n"
                        "A.2=Ærø\n"
                        "A.3=\n"));
    ASSERT_TRUE(TResourceStrings::SetLanguage(QStringLiteral("XX")));
    struct Case {
        const char* Id;
        QString Expected;
    };
    const Case cases[] = {
        {"A.0", QStringLiteral("First line\rSecond")},
        {"A.1", QStringLiteral(" x=y \\r\n")},
        {"A.2", QStringLiteral("Ærø")},
        {"A.3", QStringLiteral("english")},   // empty: not translated yet
        {"# comment", QStringLiteral("english")},
        {"no separator", QStringLiteral("english")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Id);
        EXPECT_EQ(TResourceStrings::Load(TResString{c.Id, "english"}), c.Expected);
    }
    EXPECT_FALSE(AddFile(QStringLiteral("YY"), "# only a comment\n\n"));
    EXPECT_FALSE(TResourceStrings::SetLanguage(QStringLiteral("YY")));
}

TEST_F(TranslationTLTest, ALaterRegistrationReplacesTextsAndKeepsTheOthers)
{
    ASSERT_TRUE(AddFile(QStringLiteral("XX"), "A.0=one\nA.1=two\n"));
    TResourceStrings::AddTexts(QStringLiteral("XX"), {{QStringLiteral("A.1"), QStringLiteral("TWO")}});
    ASSERT_TRUE(TResourceStrings::SetLanguage(QStringLiteral("XX")));
    EXPECT_EQ(TResourceStrings::Load(TResString{"A.0", "en"}), QStringLiteral("one"));
    EXPECT_EQ(TResourceStrings::Load(TResString{"A.1", "en"}), QStringLiteral("TWO"));
}

TEST_F(TranslationTLTest, DanishComesFromTheProgramsResources)
{
    ASSERT_TRUE(TResourceStrings::SetLanguage(QStringLiteral("da")));
    EXPECT_EQ(TResourceStrings::Language(), QStringLiteral("DA"));
    EXPECT_EQ(TResourceStrings::Load(TResString{"LongDayNames.5", "Saturday"}), QStringLiteral("Lørdag"));
    EXPECT_EQ(TResourceStrings::Load(TResString{"FolioErrorTexts.20", ""}),
              QStringLiteral("Intet kort at annullere!\r(Ingen transaktioner, eller alle transaktioner er lukket)"));
}
