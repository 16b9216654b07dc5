// The department check list on the demo hotel and a second hotel of two departments: filled
// from hotels, all checked, an empty list changing nothing, the signed-in user's own
// departments where the economy is kept per staff department, and the hotels of the checked
// departments read back once each.
#include "tests/Units/gui/GuiTestSupport.h"

#include "Units/gui/DepartmentsCheckListBox.h"

namespace {

constexpr int SecondHotel = 2;
constexpr int Kitchen = 9001, Bar = 9002;

class TDepartmentsCheckListBoxTest : public TGuiDbTest {
protected:
    void SetUp() override
    {
        TGuiDbTest::SetUp();
        if (HasFatalFailure())
            return;
        AddHotel(9000002, SecondHotel, QStringLiteral("Second"));
        for (const auto& [key, name] : {std::pair{Kitchen, "Kitchen"}, std::pair{Bar, "Bar"}})
            Insert(QStringLiteral("Departments"), {{QStringLiteral("PK_Department"), key},
                                                   {QStringLiteral("DepartmentNumber"), QString::number(key % 10)},
                                                   {QStringLiteral("Name"), QString::fromLatin1(name)},
                                                   {QStringLiteral("HotelNumber"), SecondHotel}});
    }

    // The departments of the hotels as a plain select finds them, sorted by key.
    QStringList DepartmentsOf(const QString& AHotels) const
    {
        QStringList keys;
        for (const auto& row : Query(QStringLiteral("SELECT PK_Department FROM Departments WHERE HotelNumber IN (%1) ORDER BY PK_Department").arg(AHotels)).Rows)
            keys << row.at(0).AsString();
        return keys;
    }
    // The entries' objects, "!" before an unchecked one, sorted.
    static QStringList Entries(const TDepartmentsCheckListBox& ABox)
    {
        QStringList entries;
        for (int i = 0; i < ABox.Count(); ++i)
            entries << (ABox.Checked(i) ? QString() : QStringLiteral("!")) + QString::number(ABox.Objects(i));
        const auto key = [](const QString& AEntry) { return QString(AEntry).remove(QLatin1Char('!')).toInt(); };
        std::sort(entries.begin(), entries.end(), [&key](const QString& A, const QString& B) { return key(A) < key(B); });
        return entries;
    }
};

TEST_F(TDepartmentsCheckListBoxTest, HotelsListTheirDepartmentsCheckedAndAnEmptyListChangesNothing)
{
    TDepartmentsCheckListBox box;
    const QString both = QStringLiteral("%1,%2").arg(Hotel).arg(SecondHotel);
    box.SetCheckedDepartmentsFromHotelNumber(both);
    const QStringList expected = DepartmentsOf(both);
    ASSERT_GT(expected.size(), 2);
    EXPECT_EQ(Entries(box), expected);
    const int kitchen = box.IndexOfObject(Kitchen);
    ASSERT_GE(kitchen, 0);
    EXPECT_EQ(box.Items(kitchen), QStringLiteral("Kitchen"));

    // Nothing changes on an empty list, not even the user's unchecking.
    box.SetChecked(kitchen, false);
    box.SetCheckedDepartmentsFromHotelNumber(QStringLiteral(" "));
    QStringList unchecked = expected;
    unchecked[unchecked.indexOf(QString::number(Kitchen))] = QStringLiteral("!%1").arg(Kitchen);
    EXPECT_EQ(Entries(box), unchecked);

    // Another list replaces the entries; a list of no whole numbers changes nothing either.
    box.SetCheckedDepartmentsFromHotelNumber(QString::number(SecondHotel));
    EXPECT_EQ(Entries(box), DepartmentsOf(QString::number(SecondHotel)));
    EXPECT_ANY_THROW(box.SetCheckedDepartmentsFromHotelNumber(QStringLiteral("2) OR (1=1")));
    EXPECT_EQ(Entries(box), DepartmentsOf(QString::number(SecondHotel)));
}

TEST_F(TDepartmentsCheckListBoxTest, StaffDepartmentsAreTheUsersWhateverHotelsAreNamed)
{
    const QString code = FDemo->Result().DemoUsers.first().UserIDCode;
    const int user = UserId(code);
    // The user works in the bar of the second hotel too.
    Insert(QStringLiteral("PersonelDepartmentsXtab"), {{QStringLiteral("UserIDNumber"), user}, {QStringLiteral("FK_Department"), Bar}});
    SignIn(code);
    SetSetting(TSetting::hsSeparateEconomyByStaffDep, QStringLiteral("1"));
    QStringList own;
    for (const auto& row : Query(QStringLiteral("SELECT FK_Department FROM PersonelDepartmentsXtab WHERE UserIDNumber = %1").arg(user)).Rows)
        own << row.at(0).AsString();
    std::sort(own.begin(), own.end(), [](const QString& A, const QString& B) { return A.toInt() < B.toInt(); });
    ASSERT_GE(own.size(), 2);
    for (const QString& hotels : {QString::number(SecondHotel), QStringLiteral("99")}) {
        SCOPED_TRACE(hotels.toStdString());
        TDepartmentsCheckListBox box;
        box.SetCheckedDepartmentsFromHotelNumber(hotels);
        EXPECT_EQ(Entries(box), own);
        EXPECT_EQ(box.CheckedDepartmentsFromHotelNumber(), QStringLiteral("%1,%2").arg(Hotel).arg(SecondHotel));
    }
}

TEST_F(TDepartmentsCheckListBoxTest, TheCheckedDepartmentsReadTheirHotelsOnceEachSorted)
{
    TDepartmentsCheckListBox box;
    box.SetCheckedDepartmentsFromHotelNumber(QStringLiteral("%1,%2").arg(SecondHotel).arg(Hotel));
    const struct {
        const char* Case;
        QList<int> Checked;   // objects; 0 stands for every department of hotel 1
        QString Hotels;
    } cases[] = {
        {"two of the second hotel", {Kitchen, Bar}, QStringLiteral("2")},
        {"every department", {0, Kitchen}, QStringLiteral("1,2")},
        {"those of the demo hotel", {0}, QStringLiteral("1")},
        {"none", {}, QString()},
    };
    const QStringList first = DepartmentsOf(QString::number(Hotel));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        for (int i = 0; i < box.Count(); ++i) {
            const int object = box.Objects(i);
            box.SetChecked(i, c.Checked.contains(object) || (c.Checked.contains(0) && first.contains(QString::number(object))));
        }
        EXPECT_EQ(box.CheckedDepartmentsFromHotelNumber(), c.Hotels);
    }
    // An entry that is no department of the table counts for nothing.
    box.AddItem(QStringLiteral("Gone"), 987654);
    box.SetChecked(box.IndexOfObject(987654), true);
    EXPECT_EQ(box.CheckedDepartmentsFromHotelNumber(), QString());
}

}   // namespace
