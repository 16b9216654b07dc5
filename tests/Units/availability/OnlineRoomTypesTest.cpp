// Online room types on a demo chain of two hotels: the select with one language's general
// texts, limited to a hotel's room types or not; adding a type for a hotel's first room type;
// the set-up grid's temporary rows, its duplicate check and its text and number edits; the
// shared instance.
#include "tests/Units/availability/AvailabilityTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/OnlineRoomTypesFX.h"
#include "Units/schema/VelkadoFX.h"

#include <map>

namespace {

class TOnlineRoomTypesTest : public TAvailabilityTest {
protected:
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.HotelRooms = {12, 12};
        FDemo = std::make_unique<TDemoFixture>(options);
    }
    void SetUp() override
    {
        TAvailabilityTest::SetUp();
        const TDbResultSet countries = Query(QStringLiteral("SELECT CountryNumber FROM Countries ORDER BY CountryNumber"));
        ASSERT_GE(countries.RowCount(), 3);
        Texts = countries.Value(0, 0).AsInteger();
        OtherTexts = countries.Value(1, 0).AsInteger();
        NoTexts = countries.Value(2, 0).AsInteger();
    }
    // The rows of an opened select: online room type number → "Text|Description" ("-" for Null).
    static std::map<int, QString> Rows(TOnlineRoomTypesFX& AFx)
    {
        std::map<int, QString> rows;
        TBasicClient& client = *AFx.Client();
        const auto text = [&](const char* AField) {
            TField* f = client.FieldByName(QString::fromLatin1(AField));
            return f->IsNull() ? QStringLiteral("-") : f->AsString();
        };
        for (client.First(); !client.Eof(); client.Next())
            rows[client.FieldByName(QStringLiteral("OnlineRoomTypeNumber"))->AsInteger()] = text("Text") + u'|' + text("Description");
        return rows;
    }
    std::map<int, QString> Selected(int ACountry, int AHotel)
    {
        TOnlineRoomTypesFX fx;
        fx.SelectWithTranslation(ACountry, AHotel);
        fx.Client()->Open();
        return Rows(fx);
    }
    // The online room types of a hotel's room types, by the test's own select.
    QList<int> OfHotel(int AHotel) const
    {
        QList<int> numbers;
        for (const QList<TDbValue>& row : Query(QStringLiteral("SELECT o.OnlineRoomTypeNumber FROM OnlineRoomTypes o INNER JOIN RoomTypes r "
                                                               "ON r.RoomTypeNumber = o.RoomTypeNumber WHERE r.HotelNumber = %1")
                                                    .arg(AHotel))
                                          .Rows)
            numbers << row.at(0).AsInteger();
        return numbers;
    }
    int AddType(int AHotel)
    {
        TDbState* state = TXState::Get(QStringLiteral("OnlineRoomTypesTest"), nullptr, true);
        try {
            TOnlineRoomTypesFX fx(nullptr, state);
            const int number = fx.AddType(AHotel);
            TXState::Drop(state, true);
            return number;
        } catch (...) {
            TXState::Drop(state, false);
            throw;
        }
    }

    int Texts = 0, OtherTexts = 0, NoTexts = 0;
};

TEST_F(TOnlineRoomTypesTest, TheSelectGivesEachTypeOnceWithTheLanguagesGeneralText)
{
    const QList<int> first = OfHotel(1);
    ASSERT_GE(first.size(), 2);
    // A general text and a text for two guests in one language, another language's text.
    const auto text = [&](int ANumber, int ACountry, int APax, const QString& AText) {
        Insert(QStringLiteral("OnlineRoomTypesTranslated"),
               {{QStringLiteral("OnlineRoomTypeNumber"), ANumber}, {QStringLiteral("CountryNumber"), ACountry},
                {QStringLiteral("PAX"), APax}, {QStringLiteral("Text"), AText}, {QStringLiteral("Description"), AText + QStringLiteral(" room")}});
    };
    text(first.at(0), Texts, 0, QStringLiteral("General"));
    text(first.at(0), Texts, 2, QStringLiteral("For two"));
    text(first.at(1), OtherTexts, 0, QStringLiteral("Other language"));

    // A type for the second hotel, added for its first room type by sort number, then code.
    const int rooms = Count(QStringLiteral("SELECT COUNT(*) FROM OnlineRoomTypes"));
    const int added = AddType(2);
    ASSERT_GT(added, 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM OnlineRoomTypes")), rooms + 1);
    const TDbResultSet types = Query(QStringLiteral("SELECT RoomTypeNumber, SortNumber, Type FROM RoomTypes WHERE HotelNumber = 2"));
    ASSERT_GE(types.RowCount(), 2);
    int expected = 0, bestSort = 0;
    QString bestType;
    for (const QList<TDbValue>& t : types.Rows) {
        const int sort = t.at(1).IsNull() ? 0 : t.at(1).AsInteger();
        if (expected == 0 || sort < bestSort || (sort == bestSort && t.at(2).AsString() < bestType)) {
            expected = t.at(0).AsInteger();
            bestSort = sort;
            bestType = t.at(2).AsString();
        }
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT RoomTypeNumber FROM OnlineRoomTypes WHERE OnlineRoomTypeNumber = %1").arg(added)), expected);
    EXPECT_EQ(OfHotel(2), QList<int>{added});
    // A hotel without room types gets none, and nothing is written.
    EXPECT_EQ(AddType(99), -1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM OnlineRoomTypes")), rooms + 1);

    const int all = Count(QStringLiteral("SELECT COUNT(*) FROM OnlineRoomTypes"));
    const struct {
        const char* Case;
        int Country, Hotel;
        QList<int> Numbers;
    } cases[] = {
        {"every hotel", Texts, -1, {}},
        {"the first hotel", Texts, 1, first},
        {"the second hotel", Texts, 2, {added}},
        {"a language without texts", NoTexts, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const std::map<int, QString> rows = Selected(c.Country, c.Hotel);
        if (c.Numbers.isEmpty())
            EXPECT_EQ(int(rows.size()), all);
        else {
            QList<int> numbers;
            for (const auto& [number, texts] : rows)
                numbers << number;
            QList<int> wanted = c.Numbers;
            std::sort(wanted.begin(), wanted.end());
            EXPECT_EQ(numbers, wanted);
        }
        for (const auto& [number, texts] : rows)
            EXPECT_EQ(texts, c.Country == Texts && number == first.at(0) ? QStringLiteral("General|General room") : QStringLiteral("-|-"))
                << number;
    }
    EXPECT_EQ(Selected(OtherTexts, 1).at(first.at(1)), QStringLiteral("Other language|Other language room"));
}

TEST_F(TOnlineRoomTypesTest, TheGridsTemporaryRowsDuplicatesAndEdits)
{
    TOnlineRoomTypesFX fx;
    // A closed client takes no row.
    EXPECT_EQ(fx.InsertTypeInClient(), 0);
    // A grid's own select: the texts' select with the guest count the temporary rows need,
    // which the client takes as a field of the definition, as it does the texts.
    fx.SelectWithTranslation(NoTexts, -1);
    const TOnlineRoomTypesTranslatedDef& translated = *VelkadoDef->OnlineRoomTypesTranslated();
    fx.TableDef()->Add(*translated.GetItem(translated.PAX()), QString());
    fx.SelectSQL().InsertField(QStringLiteral("0 AS PAX"));
    TBasicClient& rows = *fx.Client();
    rows.Open();
    const int existing = rows.RecordCount();
    ASSERT_GE(existing, 2);
    EXPECT_TRUE(fx.CheckForDuplicateEntries());

    EXPECT_EQ(fx.InsertTypeInClient(), -1);
    EXPECT_EQ(fx.InsertTypeInClient(), -2);
    EXPECT_EQ(fx.InsertTypeInClient(), -3);
    rows.Post();
    EXPECT_EQ(rows.RecordCount(), existing + 3);
    const int current = rows.RecNo();
    EXPECT_TRUE(fx.CheckForDuplicateEntries());
    EXPECT_EQ(rows.RecNo(), current);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("RoomTypeNumber"))->AsInteger(), -3);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("PAX"))->AsInteger(), 0);

    // The current row gets its number, then names an existing room type: a duplicate.
    fx.UpdateOnlineRoomTypeNumber(777);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("OnlineRoomTypeNumber"))->AsInteger(), 777);
    const int taken = Count(QStringLiteral("SELECT MIN(RoomTypeNumber) FROM OnlineRoomTypes"));
    ASSERT_GT(taken, 0);
    ASSERT_TRUE(rows.Locate(QStringLiteral("OnlineRoomTypeNumber"), Variant(777)));
    rows.Edit();
    rows.FieldByName(QStringLiteral("RoomTypeNumber"))->SetAsInteger(taken);
    rows.Post();
    EXPECT_FALSE(fx.CheckForDuplicateEntries());
    EXPECT_EQ(rows.FieldByName(QStringLiteral("OnlineRoomTypeNumber"))->AsInteger(), 777);

    // Texts go to that type's row; an unknown number changes nothing.
    fx.UpdateTypeAndDescription(777, QStringLiteral("Suite"), QStringLiteral("Our best"));
    fx.UpdateTypeAndDescription(123456, QStringLiteral("Nobody"), QStringLiteral("Nothing"));
    QStringList texts;
    for (rows.First(); !rows.Eof(); rows.Next())
        if (!rows.FieldByName(QStringLiteral("Text"))->AsString().isEmpty())
            texts << rows.FieldByName(QStringLiteral("OnlineRoomTypeNumber"))->AsString() + u'=' +
                         rows.FieldByName(QStringLiteral("Text"))->AsString() + u'/' + rows.FieldByName(QStringLiteral("Description"))->AsString();
    EXPECT_EQ(texts, QStringList{QStringLiteral("777=Suite/Our best")});
    // Numbers are not given twice by one instance.
    EXPECT_EQ(fx.InsertTypeInClient(), -4);
    rows.Cancel();

    // Without a guest count field the row is inserted, then the field is missed.
    TOnlineRoomTypesFX texted;
    texted.SelectWithTranslation(Texts, -1);
    texted.Client()->Open();
    EXPECT_ANY_THROW(texted.InsertTypeInClient());
}

TEST_F(TOnlineRoomTypesTest, TheSharedInstanceHoldsEveryType)
{
    OnlineRoomTypesFX::TUnitController::Initialization();
    TOnlineRoomTypeFX* shared = TOnlineRoomTypeFX::Shared();
    EXPECT_EQ(shared->Client()->RecordCount(), Count(QStringLiteral("SELECT COUNT(*) FROM OnlineRoomTypes")));
    EXPECT_EQ(TOnlineRoomTypeFX::Shared(), shared);
    OnlineRoomTypesFX::TUnitController::Finalization();
}

}   // namespace
