// The editor of a guest row's extras of one day: rows posted in its master dataset are
// written with their reservation link and the ware's service departments of the editor's
// hotel when filled in correctly, a second post updates the same line, packet lines are
// neither written nor deleted, and a price calculation writes nothing.
#include "tests/Units/conference/ArrangementWorkTestSupport.h"

#include "Units/dataclasses/ArrangementLineFX.h"

namespace {

class TArrangementLineEditorTest : public TArrangementWorkTest {
protected:
    static constexpr int Guest = 1;
    static constexpr int Packet = CaseArrLine;

    void SetUp() override
    {
        TArrangementWorkTest::SetUp();
        if (HasFatalFailure())
            return;
        // The guest's breakfast of the packet on the day shown.
        AddArrLine(Packet, Reference, Guest,
                   {{QStringLiteral("Date"), Day8(1)}, {QStringLiteral("Time"), QStringLiteral("07:30")}, {QStringLiteral("WareNumber"), PlainWare},
                    {QStringLiteral("WareText"), QStringLiteral("Breakfast")}, {QStringLiteral("Pieces"), 1},
                    {QStringLiteral("PacketItemNumber"), 3}, {QStringLiteral("Price"), TDbValue(Currency(120))}});
        // The editor writes each post at once, as a grid's window does: on a state of its
        // own without a transaction.
        FEditState = TXState::Get(QStringLiteral("TArrangementLineEditorTest"));
        FEditor = std::make_unique<TArrangementUtilsMX>();
        FEditor->SetReferencenumber(Reference);
        FEditor->SetGuestNumber(Guest);
        FEditor->SetHotelNumber(DemoHotel);
        FEditor->SetShowDate(At(1, 0));
    }
    void TearDown() override
    {
        FEditor.reset();
        if (FEditState)
            TXState::Drop(FEditState, true);
        TArrangementWorkTest::TearDown();
    }

    TDataSet& Grid() const { return *FEditor->MasterDataSet()->Client(); }
    void Set(const char* AColumn, const QString& AValue) const { Grid().FieldByName(QLatin1String(AColumn))->SetAsString(AValue); }
    // A new row of flowers at 15:00, posted.
    void PostNewRow(const QString& AWareSort, const QString& AGroupSort) const
    {
        FEditor->NewLine();
        Set("WareText", QStringLiteral("Flowers"));
        Grid().FieldByName(QStringLiteral("WareNumber"))->SetAsInteger(PlainWare);
        Set("Time", QStringLiteral("15:00"));
        Set("DepartureTime", QStringLiteral("16:00"));
        Grid().FieldByName(QStringLiteral("Pieces"))->SetAsInteger(2);
        Grid().FieldByName(QStringLiteral("Price"))->SetAsCurrency(Currency(40));
        Grid().FieldByName(QStringLiteral("FK_ExDepartment"))->SetAsInteger(ServiceT);
        Set("PlaceText", QStringLiteral("Lobby"));
        Set("WareSortNumber", AWareSort);
        Set("GroupSortNumber", AGroupSort);
        Grid().Post();
    }
    bool GoTo(bool APacket) const
    {
        for (Grid().First(); !Grid().Eof(); Grid().Next())
            if ((Grid().FieldByName(QStringLiteral("PacketItemNumber"))->AsInteger() > 0) == APacket)
                return true;
        return false;
    }
    // The guest's extras as written.
    QString Extras() const
    {
        return Values(QStringLiteral("SELECT al.Date || ' ' || al.Time || '-' || ISNULL(al.DepartureTime, '') || ' ' || al.WareNumber || ' ' || "
                                     "al.WareText || ' ' || al.Pieces || ' ' || al.Price || ' ' || al.FK_ExDepartment || ' ' || al.PlaceText "
                                     "FROM ArrangementLines al JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
                                     "WHERE x.ReferenceNumber = %1 AND ISNULL(al.PacketItemNumber, 0) = 0 ORDER BY al.ArrangementLineNumber")
                          .arg(Reference));
    }
    // Everything the editor could write, as text.
    QString Everything() const
    {
        return Values(QStringLiteral("SELECT al.ArrangementLineNumber || ' ' || ISNULL(al.Date, '') || ' ' || ISNULL(al.Time, '') || ' ' || "
                                     "ISNULL(al.DepartureTime, '') || ' ' || ISNULL(CAST(al.Pieces AS VARCHAR(10)), '') || ' ' || ISNULL(CAST(al.Price AS VARCHAR(20)), '') || ' ' || "
                                     "ISNULL(al.WareText, '') FROM ArrangementLines al ORDER BY al.ArrangementLineNumber")) +
               QStringLiteral(" %1 %2").arg(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementReservationsXtab")))
                   .arg(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementLineDepartmentXTab")));
    }

    TDbState* FEditState = nullptr;
    std::unique_ptr<TArrangementUtilsMX> FEditor;
};

TEST_F(TArrangementLineEditorTest, APostedExtraIsWrittenOnceWithItsLinksAndAHalfSortedRowNotAtAll)
{
    EXPECT_EQ(FEditor->DepartmentNumber(), -1);
    ASSERT_TRUE(FEditor->LoadData(FEditState));
    ASSERT_TRUE(GoTo(true));
    EXPECT_EQ(Grid().RecordCount(), 1);

    // A ware sort number without group sort number: posted, not written.
    PostNewRow(QStringLiteral("5"), QString());
    EXPECT_EQ(Extras(), QString());
    Grid().Delete();

    // Filled in correctly: written with one reservation link and the ware's service
    // departments of the editor's hotel; the departure time stays with the setting off.
    PostNewRow(QStringLiteral("5"), QStringLiteral("3"));
    const QString written = QStringLiteral("%1 15:00- %2 Flowers 2 40 %3 Lobby").arg(Day8(1)).arg(PlainWare).arg(ServiceT);
    EXPECT_EQ(Extras(), written);
    const int line = NewestLine();
    EXPECT_EQ(LinksOf(line), QStringLiteral("%1/%2/1").arg(Reference).arg(Guest));
    EXPECT_EQ(DepartmentsOf(line), QStringLiteral("%1,%2").arg(ServiceS).arg(ServiceT));
    EXPECT_EQ(Grid().FieldByName(QStringLiteral("ArrangementLineNumber"))->AsInteger(), line);

    // A second post of the row updates that line.
    Grid().Edit();
    Grid().FieldByName(QStringLiteral("Pieces"))->SetAsInteger(3);
    Grid().Post();
    EXPECT_EQ(Extras(), QStringLiteral("%1 15:00- %2 Flowers 3 40 %3 Lobby").arg(Day8(1)).arg(PlainWare).arg(ServiceT));
    EXPECT_EQ(LinksOf(line), QStringLiteral("%1/%2/1").arg(Reference).arg(Guest));

    // With departure times in use: the row's, and "00:00" as none.
    SetSetting(TSetting::hsUseDepTimeInArrangement, QStringLiteral("1"));
    Grid().Edit();
    Grid().Post();
    EXPECT_EQ(Column(line, "DepartureTime"), QStringLiteral("16:00"));
    Grid().Edit();
    Set("DepartureTime", QStringLiteral("00:00"));
    Grid().Post();
    EXPECT_EQ(Column(line, "DepartureTime"), QStringLiteral("null"));

    // Loaded again, the day shows both lines; a packet line posted is not written.
    ASSERT_TRUE(FEditor->LoadData(FEditState));
    EXPECT_EQ(Grid().RecordCount(), 2);
    ASSERT_TRUE(GoTo(true));
    const QString before = Everything();
    Grid().Edit();
    Set("WareText", QStringLiteral("Changed breakfast"));
    Grid().Post();
    EXPECT_EQ(Everything(), before);
}

TEST_F(TArrangementLineEditorTest, DeletingLeavesPacketLinesAndTakesAnExtraWithItsLinks)
{
    ASSERT_TRUE(FEditor->LoadData(FEditState));
    PostNewRow(QString(), QString());
    const int line = NewestLine();
    ASSERT_GT(line, Packet);
    ASSERT_TRUE(FEditor->LoadData(FEditState));
    const QString before = Everything();

    ASSERT_TRUE(GoTo(true));
    FEditor->DeleteLine();
    EXPECT_EQ(Everything(), before);
    EXPECT_EQ(Grid().RecordCount(), 2);

    ASSERT_TRUE(GoTo(false));
    FEditor->DeleteLine();
    EXPECT_EQ(Grid().RecordCount(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementLines WHERE ArrangementLineNumber = %1").arg(line)), 0);
    EXPECT_EQ(LinksOf(line), QString());
    EXPECT_EQ(Column(Packet, "WareText"), QStringLiteral("Breakfast"));
}

TEST_F(TArrangementLineEditorTest, APriceCalculationPostsTheRowWithoutWriting)
{
    ASSERT_TRUE(FEditor->LoadData(FEditState));
    PostNewRow(QString(), QString());
    const int line = NewestLine();
    const QString before = Everything();
    Grid().Edit();
    Grid().FieldByName(QStringLiteral("Pieces"))->SetAsInteger(9);
    FEditor->CalcPrice();
    EXPECT_EQ(Grid().State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Grid().FieldByName(QStringLiteral("Pieces"))->AsInteger(), 9);
    EXPECT_EQ(Everything(), before);
    // The next post saves again.
    Grid().Edit();
    Grid().Post();
    EXPECT_EQ(Column(line, "Pieces"), QStringLiteral("9"));
}

}   // namespace
