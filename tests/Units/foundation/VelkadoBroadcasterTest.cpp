#include "Units/foundation/VelkadoBroadcaster.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <vector>

namespace {

struct TReceived {
    int Observer;
    int Msg;
    void* Data;
};

// As the login manager's and the night-audit watcher's observers: the inherited update
// first, then its own reaction.
class TStateWatcher : public TVelkadoObserver {
public:
    TStateWatcher(int AId, std::vector<TReceived>& AReceived) : Id(AId), Received(AReceived) {}
    void Update(int Msg, void* Data) override
    {
        TVelkadoObserver::Update(Msg, Data);
        Received.push_back({Id, Msg, Data});
    }
    int Id;
    std::vector<TReceived>& Received;
};

} // namespace

TEST(VelkadoBroadcasterTest, ConnectionStateMessagesReachEveryObserverInOrder)
{
    std::vector<TReceived> received;
    TStateWatcher first(1, received), second(2, received);
    ASSERT_NE(GetVelkadoBroadcaster(), nullptr);
    EXPECT_EQ(first.Subject(), GetVelkadoBroadcaster());
    EXPECT_TRUE(GetVelkadoBroadcaster()->HasObserver(&second));

    int state = 0, pool = 0;
    const struct {
        int Msg;
        void* Data;
    } cases[] = {{bmStateReconnect, &state}, {bmStateCreated, &state}, {bmStatePoolDestroyed, &pool}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Msg);
        received.clear();
        GetVelkadoBroadcaster()->Notify(c.Msg, c.Data);
        ASSERT_EQ(received.size(), 2u);
        EXPECT_EQ(received[0].Observer, 1);
        EXPECT_EQ(received[1].Observer, 2);
        for (const TReceived& r : received) {
            EXPECT_EQ(r.Msg, c.Msg);
            EXPECT_EQ(r.Data, c.Data);
        }
    }
    EXPECT_EQ(bmStateReconnect, 40);
    EXPECT_EQ(bmStateCreated, 41);
    EXPECT_EQ(bmStatePoolDestroyed, 42);
}

TEST(VelkadoBroadcasterTest, DestroyedObserverLeavesTheBroadcaster)
{
    std::vector<TReceived> received;
    auto watcher = std::make_unique<TStateWatcher>(1, received);
    TqxObserver* raw = watcher.get();
    watcher.reset();
    EXPECT_FALSE(GetVelkadoBroadcaster()->HasObserver(raw));
    GetVelkadoBroadcaster()->Notify(bmStateCreated, nullptr);
    EXPECT_TRUE(received.empty());
}

TEST(VelkadoBroadcasterTest, OneBroadcasterUntilFinalizationAndNoneAfter)
{
    static_assert(!std::is_destructible_v<TVelkadoBroadcaster>);
    static_assert(!std::is_default_constructible_v<TVelkadoBroadcaster>);

    std::vector<TReceived> received;
    TVelkadoBroadcaster* broadcaster = GetVelkadoBroadcaster();
    EXPECT_EQ(GetVelkadoBroadcaster(), broadcaster);
    TStateWatcher survivor(1, received);
    EXPECT_TRUE(IsBroadcasterAvailable());

    VelkadoBroadcaster::TUnitController::Finalization();
    EXPECT_FALSE(IsBroadcasterAvailable());
    EXPECT_EQ(GetVelkadoBroadcaster(), nullptr);
    EXPECT_EQ(survivor.Subject(), nullptr);
    // A late observer finds no broadcaster and makes none.
    TStateWatcher late(2, received);
    EXPECT_EQ(late.Subject(), nullptr);
    EXPECT_EQ(GetVelkadoBroadcaster(), nullptr);

    VelkadoBroadcaster::TUnitController::Initialization();
    EXPECT_TRUE(IsBroadcasterAvailable());
    EXPECT_NE(GetVelkadoBroadcaster(), nullptr);
}
