#include "engine/UnitChain.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Unit
{
    int id = 0;
    int entries = 0;
};

/** A pool of four units (ids 0-3) and a chain of at most three. */
struct ChainRig
{
    std::array<Unit, 4> pool { { { 0 }, { 1 }, { 2 }, { 3 } } };
    UnitChain<Unit, 3> chain;

    void rebuild (const std::vector<int>& order)
    {
        chain.rebuild (
            order, [this] (int id) { return id >= 0 && id < 4 ? &pool[(size_t) id] : nullptr; },
            [] (Unit& entering) { ++entering.entries; });
    }

    [[nodiscard]] std::vector<int> ids() const
    {
        std::vector<int> out;
        for (const auto* unit : chain)
            out.push_back (unit->id);
        return out;
    }
};
} // namespace

TEST (UnitChain, listsEachKnownUnitOnceInOrderUpToItsCapacity)
{
    struct Case { std::vector<int> order; std::vector<int> expected; };
    const Case cases[] {
        { {}, {} },
        { { 2, 0 }, { 2, 0 } },
        { { 1, 1, 9, -1, 3 }, { 1, 3 } },  // repeats and unknown identifiers add nothing
        { { 3, 2, 1, 0 }, { 3, 2, 1 } },   // the fourth does not fit
    };
    for (const auto& c : cases)
    {
        ChainRig rig;
        rig.rebuild (c.order);
        EXPECT_EQ (rig.ids(), c.expected) << "order of " << c.order.size();
        EXPECT_EQ (rig.chain.size(), (int) c.expected.size());
        EXPECT_EQ (rig.chain.at ((int) c.expected.size()), nullptr);
    }
}

TEST (UnitChain, onlyUnitsThatWereNotRunningEnterAgain)
{
    ChainRig rig;
    rig.rebuild ({ 0, 1 });
    rig.rebuild ({ 1, 0, 2 }); // a reorder keeps 0 and 1 running
    EXPECT_EQ (rig.pool[0].entries, 1);
    EXPECT_EQ (rig.pool[1].entries, 1);
    EXPECT_EQ (rig.pool[2].entries, 1);

    rig.rebuild ({ 2 });
    rig.rebuild ({ 0, 2 }); // 0 left and comes back: it enters again
    EXPECT_EQ (rig.pool[0].entries, 2);
    EXPECT_EQ (rig.pool[2].entries, 1);
    EXPECT_TRUE (rig.chain.contains (&rig.pool[0]));
    EXPECT_FALSE (rig.chain.contains (&rig.pool[1]));
}
