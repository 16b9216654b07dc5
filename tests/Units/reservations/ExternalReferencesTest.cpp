// External references: a reservation row's tree made on the first reference and taken
// down with the last, roots found by outside references (none, one or several), quoted
// values, the rows of several roots, and the rows whose confirmation is still to be split
// from their alternative number.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/reservations/ExternalReferenceFX.h"

namespace {

class TExternalReferencesTest : public TDemoHotelTest {
protected:
    static const QString Confirmation;
    static const QString Leg;

    QString Tree() const
    {
        return Values(QStringLiteral("SELECT Qualifier || '=' || Value FROM ExternalReference ORDER BY ID"));
    }
    int NodeCount() const { return Count(QStringLiteral("SELECT COUNT(*) FROM ExternalReference")); }
    int LinkCount() const { return Count(QStringLiteral("SELECT COUNT(*) FROM ReservationExternalRefXtab")); }

    // The IDs of the opened rows, in ID order.
    static QList<int> IdsOf(TExternalReferenceFX& AFX)
    {
        AFX.SetOrderBySQL(QStringLiteral("ORDER BY ID"));
        AFX.Open();
        QList<int> ids;
        for (AFX.First(); !AFX.Eof(); AFX.Next())
            ids << AFX.Properties->ID();
        AFX.Close();
        return ids;
    }
    static void Add(int AReference, int AGuest, const QString& AValue, const QString& AQualifier,
                    TExternalRefGroup AGroup = TExternalRefGroup::efgHotelResID)
    {
        Committed([&](TDbState* S) { TReservationExternalRefXtabMX::Add(S, AReference, AGuest, AGroup, AValue, AQualifier); });
    }
};

const QString TExternalReferencesTest::Confirmation = ExternalRefQualifierText(TExternalRefQualifier::erqConfirmation);
const QString TExternalReferencesTest::Leg = ExternalRefQualifierText(TExternalRefQualifier::erqLeg);

TEST_F(TExternalReferencesTest, FirstReferenceMakesTheTreeAndTheLastTakesItDown)
{
    Execute(QStringLiteral("DELETE FROM ReservationExternalRefXtab"));
    Execute(QStringLiteral("DELETE FROM ExternalReference"));
    Add(CaseReference, 1, QStringLiteral("ABC123"), Confirmation);
    EXPECT_EQ(Tree(), QStringLiteral("ROOT=,HOTELRESID=,CONFIRMATION=ABC123"));
    EXPECT_EQ(Values(QStringLiteral("SELECT CASE WHEN CreatedDatetime = UpdatedDatetime THEN 1 ELSE 0 END FROM ReservationExternalRefXtab")), QStringLiteral("1"));
    const int root = TReservationExternalRefXtabFX::GetExternalRefID(CaseReference, 1);
    EXPECT_EQ(root, Count(QStringLiteral("SELECT ID FROM ExternalReference WHERE Qualifier = 'ROOT'")));

    // The same qualifier again changes nothing; another of the group shares root and group.
    Add(CaseReference, 1, QStringLiteral("XYZ"), Confirmation);
    Add(CaseReference, 1, QStringLiteral("02"), Leg);
    EXPECT_EQ(Tree(), QStringLiteral("ROOT=,HOTELRESID=,CONFIRMATION=ABC123,LEG=02"));
    EXPECT_EQ(LinkCount(), 1);
    EXPECT_TRUE(TReservationExternalRefXtabMX::Exists(CaseReference, 1, Leg));
    EXPECT_FALSE(TReservationExternalRefXtabMX::Exists(CaseReference, 2, Leg));
    EXPECT_EQ(TReservationExternalRefXtabMX::GetExternalRefID(CaseReference, 1, Confirmation), QStringLiteral("ABC123"));
    EXPECT_EQ(TExternalReferenceFX::GetGroupID(root, TExternalRefGroup::efgHotelResID),
              Count(QStringLiteral("SELECT ID FROM ExternalReference WHERE Qualifier = 'HOTELRESID'")));
    EXPECT_EQ(TExternalReferenceFX::GetGroupID(root, TExternalRefGroup::efgCCInfo), -1);
    auto tree = TReservationExternalRefXtabMX::GetTree(CaseReference, 1, {TExternalRefGroup::efgHotelResID});
    EXPECT_EQ(ColumnValues(*tree, QStringLiteral("Qualifier")).split(u',').size(), 2) << "the leaves without their group";

    Committed([&](TDbState* S) { TReservationExternalRefXtabMX::Remove(S, CaseReference, 1, Confirmation); });
    EXPECT_EQ(Tree(), QStringLiteral("ROOT=,HOTELRESID=,LEG=02"));
    Committed([&](TDbState* S) { TReservationExternalRefXtabMX::Remove(S, CaseReference, 1, Leg); });
    EXPECT_EQ(NodeCount(), 0) << Tree().toStdString();
    EXPECT_EQ(LinkCount(), 0);
    EXPECT_EQ(TReservationExternalRefXtabFX::GetExternalRefID(CaseReference, 1), -1);
}

TEST_F(TExternalReferencesTest, RootsAreFoundByTheirOutsideReferences)
{
    const QString quoted = QStringLiteral("O'Hara/7");
    Add(CaseReference, 0, quoted, Confirmation);
    Add(CaseReference, 0, QStringLiteral("01"), Leg);
    Add(CaseReference + 1, 0, QStringLiteral("SAME"), Confirmation);
    Add(CaseReference + 2, 3, QStringLiteral("SAME"), Confirmation);
    Add(CaseReference + 2, 3, QStringLiteral("01"), Leg);

    EXPECT_EQ(TExternalReferenceFX::GetRootID(Confirmation, QStringLiteral("NONE")), 0);
    EXPECT_EQ(TExternalReferenceFX::GetRootID(Confirmation, QStringLiteral("SAME")), -1);
    EXPECT_EQ(TExternalReferenceFX::GetRootID(Confirmation, quoted), TReservationExternalRefXtabFX::GetExternalRefID(CaseReference, 0));
    EXPECT_EQ(TReservationExternalRefXtabMX::GetInternalReferenceNumber(quoted, Confirmation), CaseReference);
    EXPECT_EQ(TReservationExternalRefXtabMX::GetInternalReferenceNumber(QStringLiteral("SAME"), Confirmation), -1);
    EXPECT_EQ(TReservationExternalRefXtabMX::GetInternalReferenceNumber(QStringLiteral("NONE"), Confirmation), 0);
    EXPECT_EQ(TReservationExternalRefXtabMX::GetExternalRefID(CaseReference, 0, Confirmation), quoted) << "stored unchanged";

    // Pairs narrow the roots down: both legs are 01, one confirmation is SAME.
    EXPECT_EQ(TReservationExternalRefXtabMX::GetReferenceAndGuestNumbers({{Confirmation, QStringLiteral("SAME")}}),
              QStringLiteral("'%1/0','%2/3'").arg(CaseReference + 1).arg(CaseReference + 2));
    const QList<TExternalRefPair> both{{Confirmation, QStringLiteral("SAME")}, {Leg, QStringLiteral("01")}};
    EXPECT_EQ(TReservationExternalRefXtabMX::GetReferenceAndGuestNumbers(both), QStringLiteral("%1/3").arg(CaseReference + 2));
    int reference = 0, guest = 0;
    EXPECT_TRUE(TReservationExternalRefXtabMX::GetReferenceAndGuestNumber(both, reference, guest));
    EXPECT_EQ(reference, CaseReference + 2);
    EXPECT_EQ(guest, 3);
    EXPECT_FALSE(TReservationExternalRefXtabMX::GetReferenceAndGuestNumber({{Confirmation, QStringLiteral("SAME")}}, reference, guest));
    EXPECT_EQ(reference, 0);
    EXPECT_EQ(guest, -1);

    const QString roots = TExternalReferenceFX::GetRootIDs(Confirmation, QStringLiteral("SAME"));
    TReservationExternalRefXtabFX* links = TReservationExternalRefXtabFX::GetReferenceAndGuestNumbers(roots);
    EXPECT_EQ(links->RecordCount(), 2);
    EXPECT_THROW(TReservationExternalRefXtabFX::GetReferenceAndGuestNumbers(QStringLiteral("1) OR (1=1")), EConvertError);
    TExternalReferenceFX fx;
    EXPECT_THROW(fx.SelectByref(QStringLiteral("SAME"), Confirmation, QStringLiteral("1;2")), EConvertError);
}

TEST_F(TExternalReferencesTest, AParentThatLoopsBackEndsTheWalkAtTheNodeAlreadyVisited)
{
    Add(CaseReference, 0, QStringLiteral("LOOP"), Confirmation);
    Add(CaseReference + 1, 0, QStringLiteral("SELF"), Confirmation);
    Add(CaseReference + 2, 0, QStringLiteral("INTACT"), Confirmation);
    const int root = TReservationExternalRefXtabFX::GetExternalRefID(CaseReference, 0);
    const int group = TExternalReferenceFX::GetGroupID(root, TExternalRefGroup::efgHotelResID);
    const int self = TExternalReferenceFX::GetID(TReservationExternalRefXtabFX::GetExternalRefID(CaseReference + 1, 0), Confirmation);
    ASSERT_GT(group, 0);
    ASSERT_GT(self, 0);
    // The first root hangs below its own group; the second leaf is its own parent.
    Execute(QStringLiteral("UPDATE ExternalReference SET ParentID = %1 WHERE ID = %2").arg(group).arg(root));
    Execute(QStringLiteral("UPDATE ExternalReference SET ParentID = ID WHERE ID = %1").arg(self));

    // Up: neither leaf reaches a node without a parent.
    EXPECT_EQ(TExternalReferenceFX::GetRootID(Confirmation, QStringLiteral("LOOP")), 0);
    EXPECT_EQ(TExternalReferenceFX::GetRootID(Confirmation, QStringLiteral("SELF")), 0);
    EXPECT_EQ(TExternalReferenceFX::GetRootIDs(Confirmation, QStringLiteral("LOOP")), QString());
    EXPECT_EQ(TExternalReferenceFX::GetRootID(Confirmation, QStringLiteral("INTACT")),
              TReservationExternalRefXtabFX::GetExternalRefID(CaseReference + 2, 0));
    // Down: each node once.
    EXPECT_EQ(TReservationExternalRefXtabMX::GetExternalRefID(CaseReference, 0, Confirmation), QStringLiteral("LOOP"));
    EXPECT_EQ(TExternalReferenceFX::GetRef(self, Confirmation), QStringLiteral("SELF"));
    TExternalReferenceFX fx;
    fx.SelectAllFromNode({root}, false);
    EXPECT_EQ(IdsOf(fx), (QList<int>{root, group, TExternalReferenceFX::GetID(root, Confirmation)}));
    // Taking the reference away ends too; the looping root and group stay.
    Committed([&](TDbState* S) { TReservationExternalRefXtabMX::Remove(S, CaseReference, 0, Confirmation); });
    EXPECT_EQ(TReservationExternalRefXtabMX::GetExternalRefID(CaseReference, 0, Confirmation), QString());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ExternalReference WHERE ID IN (%1, %2)").arg(root).arg(group)), 2);
}

TEST_F(TExternalReferencesTest, ConfirmationAndLegAreSplitFromTheAlternativeNumber)
{
    const struct {
        int Guest;
        const char* AltResNo;
    } rows[] = {{0, "ABC123/02"}, {1, "NOLEG"}, {2, "X/123"}};
    AddHead(CaseReference);
    AddLine(CaseLine, QStringLiteral("20250320"), QStringLiteral("20250322"));
    for (const auto& row : rows) {
        AddGuest(CaseReference, row.Guest, QStringLiteral("20250320"), QStringLiteral("20250322"), 0,
                 {{QStringLiteral("AltResNo"), QString::fromLatin1(row.AltResNo)}});
        Link(CaseLine, CaseReference, row.Guest);
    }
    // A row that has its confirmation already is left out.
    Add(CaseReference, 2, QStringLiteral("X"), Confirmation);
    const auto split = [](int AHotel) {
        TExternalReferenceFX fx;
        fx.SelectForSetCRSConfLeg(AHotel, EncodeDate(2025, 3, 21), EncodeDate(2025, 3, 21));
        fx.WhereSQL().Add(QStringLiteral("AND r.ReferenceNumber = %1").arg(CaseReference));
        fx.SetOrderBySQL(QStringLiteral("ORDER BY r.GuestNumber"));
        fx.Open();
        QStringList out;
        for (fx.First(); !fx.Eof(); fx.Next())
            out << fx.FieldByName(QStringLiteral("CRSConf"))->AsString() + QLatin1Char('|') + fx.FieldByName(QStringLiteral("CRSLeg"))->AsString();
        return out.join(u',');
    };
    EXPECT_EQ(split(-1), QStringLiteral("ABC123|02,|"));
    EXPECT_EQ(split(DemoHotel), QStringLiteral("ABC123|02,|"));
    EXPECT_EQ(split(DemoHotel + 1), QString());
}

}   // namespace
