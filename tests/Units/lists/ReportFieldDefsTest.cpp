// The column sets of the report lists: their sizes with and without the optional columns,
// the ware-link time columns, the names the layouts bind (odd spellings included), and a
// Setup routine that replaces what the definitions held.
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/Field.h"
#include "Platform/dataset/FieldType.h"
#include "Platform/rtl/StringList.h"
#include "Units/lists/ReportFieldDefs.h"

#include <gtest/gtest.h>

namespace {

using namespace ReportFieldDefs;

QStringList Names(const TFieldDefs& ADefs)
{
    QStringList names;
    for (int i = 0; i < ADefs.Count(); ++i)
        names << ADefs.Items(i).Name();
    return names;
}

TEST(ReportFieldDefsTest, RoomListHasItsOptionalColumnsBeforeNumberOfDay)
{
    TFieldDefs defs;
    SetupRoomListFieldDefs(defs, false);
    QStringList names = Names(defs);
    ASSERT_EQ(defs.Count(), 152);
    EXPECT_EQ(names.indexOf(QStringLiteral("NumberOfDay")), names.indexOf(QStringLiteral("HotelName")) + 1);
    EXPECT_EQ(names.indexOf(QStringLiteral("MemberCardNumber")), -1);

    SetupRoomListFieldDefs(defs, true);
    names = Names(defs);
    ASSERT_EQ(defs.Count(), 167);
    EXPECT_EQ(names.at(129), QStringLiteral("MemberCardNumber"));
    EXPECT_EQ(names.at(143), QStringLiteral("RealCompany"));
    EXPECT_EQ(names.at(144), QStringLiteral("NumberOfDay"));
    EXPECT_EQ(names.first(), QStringLiteral("LineNumber"));
    EXPECT_EQ(names.last(), QStringLiteral("GuestRoomDiscountValue"));
    EXPECT_EQ(names.removeDuplicates(), 0);

    const TFieldDef& status = defs.Items(names.indexOf(QStringLiteral("BookingStatus")));
    EXPECT_EQ(status.DataType(), TFieldType::ftString);
    EXPECT_EQ(status.Size(), 1);
    EXPECT_EQ(defs.Items(names.indexOf(QStringLiteral("Saldo"))).DataType(), TFieldType::ftCurrency);
    EXPECT_EQ(defs.Items(names.indexOf(QStringLiteral("ReceptionNote"))).DataType(), TFieldType::ftMemo);
    EXPECT_EQ(defs.Items(names.indexOf(QStringLiteral("SortTime"))).DataType(), TFieldType::ftFloat);
}

TEST(ReportFieldDefsTest, HallListTakesOfficeColumnsAndOneTimeColumnPerWareLinkGroup)
{
    TFieldDefs defs;
    SetupHallListFieldDefs(defs, false, nullptr);
    QStringList names = Names(defs);
    ASSERT_EQ(defs.Count(), 109);
    EXPECT_EQ(names.mid(104), (QStringList{QStringLiteral("WareLinkGroupTime"), QStringLiteral("SeletedFromDateTime"),
                                           QStringLiteral("SeletedToDateTime"), QStringLiteral("ProjectCodeNumber"),
                                           QStringLiteral("CompanyAttentionName")}));
    EXPECT_TRUE(names.contains(QStringLiteral("Fullname")));
    EXPECT_TRUE(names.contains(QStringLiteral("IsMedicalsDelivered")));

    TStringList groups;
    groups.Add(QStringLiteral("Lunch"));
    groups.Add(QStringLiteral("Dinner"));
    SetupHallListFieldDefs(defs, true, &groups);
    names = Names(defs);
    ASSERT_EQ(defs.Count(), 114);
    EXPECT_EQ(names.at(57), QStringLiteral("SquareMeter"));
    EXPECT_EQ(names.at(59), QStringLiteral("Retainer"));
    const int time = names.indexOf(QStringLiteral("WareLinkGroupTime"));
    EXPECT_EQ(names.mid(time, 4), (QStringList{QStringLiteral("WareLinkGroupTime"), QStringLiteral("WareLinkGroupTimeLunch"),
                                               QStringLiteral("WareLinkGroupTimeDinner"), QStringLiteral("SeletedFromDateTime")}));
    EXPECT_EQ(defs.Items(time + 1).Size(), 5);
}

TEST(ReportFieldDefsTest, SetupRoutinesReplaceAndAddRoutinesAppend)
{
    const struct {
        const char* Case;
        void (*Fill)(TFieldDefs&);
        int Count;
        const char* First;
    } cases[] = {
        {"name list", [](TFieldDefs& d) { SetupNameListFieldDefs(d); }, 53, "ReferenceNumber"},
        {"arrangement", [](TFieldDefs& d) { AddArrangementFieldDefs(d); }, 62 + 1, "Existing"},
        {"arrangement halls", [](TFieldDefs& d) { AddArrangementHallsListFieldDefs(d); }, 22 + 1, "Existing"},
        {"arrangement rooms", [](TFieldDefs& d) { AddArrangementRoomsListFieldDefs(d); }, 18 + 1, "Existing"},
        {"arrangement firms", [](TFieldDefs& d) { AddArrangementFirmsFieldDefs(d); }, 13 + 1, "Existing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TFieldDefs defs;
        defs.Add(QStringLiteral("Existing"), TFieldType::ftInteger);
        c.Fill(defs);
        EXPECT_EQ(defs.Count(), c.Count);
        EXPECT_EQ(defs.Items(0).Name(), QString::fromLatin1(c.First));
        EXPECT_EQ(Names(defs).removeDuplicates(), 0);
    }
    TFieldDefs defs;
    AddArrangementFieldDefs(defs);
    const QStringList names = Names(defs);
    EXPECT_TRUE(names.contains(QStringLiteral("Arrangementlinenumber")));
    EXPECT_TRUE(names.contains(QStringLiteral("TotalInpackage")));
}

} // namespace
