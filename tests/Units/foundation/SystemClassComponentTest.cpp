#include "Units/foundation/SystemClassComponent.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <stdexcept>

namespace {

TEST(EVelkadoExceptionTest, CreatePutsClassAndRoutineInFront)
{
    struct Case {
        const char* ClassName;
        const char* ProcName;
        const char* Msg;
        const char* Expected;
    };
    const Case cases[] = {
        {"TFoo", "Bar", "no rows", "TFoo.Bar: no rows"},
        {"", "Bar", "no rows", "no rows"},
        {"TFoo", "", "no rows", "no rows"},
        {"TFoo", "Bar", "100%", "TFoo.Bar: 100%"},
        {"TFoo", "Bar", "row %d", "TFoo.Bar: row %d"},
        {"", "", "row %d", "row %d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected);
        const auto e = EVelkadoException::Create(c.ClassName, c.ProcName, c.Msg);
        EXPECT_EQ(e.Message(), QString::fromUtf8(c.Expected));
    }
}

TEST(EVelkadoExceptionTest, CreateFmtFormatsTheWholeConcatenation)
{
    EXPECT_EQ(EVelkadoException::CreateFmt("TFoo", "Bar", "row %d", {3}).Message(), "TFoo.Bar: row 3");
    EXPECT_EQ(EVelkadoException::CreateFmt("", "", "row %d", {3}).Message(), ".: row 3");
    EXPECT_EQ(EVelkadoException::CreateFmt("T%s", "Bar", "row %d", {"X", 3}).Message(), "TX.Bar: row 3");
}

TEST(EVelkadoExceptionTest, SubclassesAreTellableApartByType)
{
    try {
        throw EDateChangedException::Create("", "", "System Date changed by NightAudit. Restart of module needed.");
    } catch (const EVelkadoException& e) {
        EXPECT_NE(dynamic_cast<const EDateChangedException*>(&e), nullptr);
        EXPECT_EQ(e.ClassName(), "EDateChangedException");
        EXPECT_EQ(e.Message(), "System Date changed by NightAudit. Restart of module needed.");
    }
    const auto broken = EBrokenConnectionException::CreateFmt("TDbState", "RollBack", "failed\r%s", {"why"});
    EXPECT_EQ(broken.Message(), "TDbState.RollBack: failed\rwhy");
}

// An object whose tear-down may fail; it records the order of tear-down and deletion.
class TPart : public TObject, public IFallibleFree {
public:
    TPart(QStringList& log, int id, bool fails) : FLog(log), FId(id), FFails(fails) {}
    ~TPart() override { FLog << QStringLiteral("free %1").arg(FId); }
    void BeforeFree() override
    {
        if (FFails)
            throw EVelkadoException::Create("TPart", "Destroy", QStringLiteral("part %1 failed").arg(FId));
    }

private:
    QStringList& FLog;
    int FId;
    bool FFails;
};

class TForeignFailure : public TObject, public IFallibleFree {
public:
    void BeforeFree() override { throw std::runtime_error("not a suite exception"); }
};

TEST(ForceFreeTest, EmptyGroupRaisesNothing)
{
    std::vector<std::unique_ptr<TObject>> none;
    EXPECT_NO_THROW(ForceFree(none));
    EXPECT_NO_THROW(ForceFree());
}

TEST(ForceFreeTest, FreesEveryObjectInOrderAndReportsAllFailuresOnce)
{
    QStringList log;
    auto p1 = std::make_unique<TPart>(log, 1, false);
    auto p2 = std::make_unique<TPart>(log, 2, true);
    std::unique_ptr<TPart> nothing;
    auto p3 = std::make_unique<TPart>(log, 3, false);
    auto p4 = std::make_unique<TPart>(log, 4, true);

    int raised = 0;
    try {
        ForceFree(p1, p2, nothing, p3, p4);
    } catch (const EForceFree& e) {
        ++raised;
        EXPECT_EQ(e.Message(), "Read GetExceptions to get details about all exceptions.");
        const auto failures = e.GetExceptions();
        ASSERT_EQ(failures.size(), 2);
        EXPECT_EQ(failures[0]->Message(), "TPart.Destroy: part 2 failed");
        EXPECT_EQ(failures[1]->Message(), "TPart.Destroy: part 4 failed");
        EXPECT_NE(dynamic_cast<const EVelkadoException*>(failures[0]), nullptr);
    }
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(log, QStringList({"free 1", "free 2", "free 3", "free 4"}));
    EXPECT_FALSE(p1 || p2 || p3 || p4);
}

TEST(ForceFreeTest, CollectedExceptionsOutliveTheHandlerThatCopiedThem)
{
    QStringList log;
    std::vector<std::unique_ptr<TPart>> parts;
    parts.push_back(std::make_unique<TPart>(log, 1, true));
    std::unique_ptr<EForceFree> kept;
    try {
        ForceFree(parts);
    } catch (const EForceFree& e) {
        kept = std::make_unique<EForceFree>(e);
    }
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->GetExceptions().size(), 1);
    EXPECT_EQ(kept->GetExceptions()[0]->Message(), "TPart.Destroy: part 1 failed");
    EXPECT_TRUE(parts.empty());
}

TEST(ForceFreeTest, ForeignFailureStopsAtOnceAndLeavesLaterObjectsWithTheirOwners)
{
    QStringList log;
    auto p1 = std::make_unique<TPart>(log, 1, false);
    std::unique_ptr<TForeignFailure> foreign = std::make_unique<TForeignFailure>();
    auto p3 = std::make_unique<TPart>(log, 3, false);
    EXPECT_THROW(ForceFree(p1, foreign, p3), std::runtime_error);
    EXPECT_EQ(log, QStringList({"free 1"}));
    EXPECT_FALSE(foreign);
    EXPECT_TRUE(p3);
}

} // namespace
