#include "engine/physics/BroadPhaseMoves.h"

namespace engine::BroadPhaseMoves {

namespace {

// An explicit instantiation may name a private member; the friend it defines
// hands the member pointer out. The pointers are typed, so a Box2D whose
// broad phase changed shape fails to build here instead of misbehaving.
template <typename Tag, typename Tag::type M>
struct Expose {
    friend typename Tag::type MemberOf(Tag) { return M; }
};

struct MoveBuffer {
    using type = int32* b2BroadPhase::*;
    friend type MemberOf(MoveBuffer);
};
struct MoveCount {
    using type = int32 b2BroadPhase::*;
    friend type MemberOf(MoveCount);
};
struct Tree {
    using type = b2DynamicTree b2BroadPhase::*;
    friend type MemberOf(Tree);
};

template struct Expose<MoveBuffer, &b2BroadPhase::m_moveBuffer>;
template struct Expose<MoveCount, &b2BroadPhase::m_moveCount>;
template struct Expose<Tree, &b2BroadPhase::m_tree>;

b2BroadPhase& BroadPhase(const b2World& world) {
    // The world hands its contact manager out read-only; nothing else holds the broad phase.
    return const_cast<b2BroadPhase&>(world.GetContactManager().m_broadPhase);
}

}  // namespace

int DropLone(b2World& world, const std::function<bool(b2Fixture*)>& canPairWithNothing) {
    if (world.IsLocked()) return 0;
    b2BroadPhase& bp = BroadPhase(world);
    int32* buffer = bp.*MemberOf(MoveBuffer{});
    int32 count = bp.*MemberOf(MoveCount{});
    b2DynamicTree& tree = bp.*MemberOf(Tree{});
    int dropped = 0;
    for (int32 i = 0; i < count; ++i) {
        int32 id = buffer[i];
        if (id == b2BroadPhase::e_nullProxy) continue;
        auto* proxy = static_cast<b2FixtureProxy*>(tree.GetUserData(id));
        if (!proxy || !canPairWithNothing(proxy->fixture)) continue;
        // Box2D's own removal from the list (a destroyed proxy) leaves the same hole.
        buffer[i] = b2BroadPhase::e_nullProxy;
        tree.ClearMoved(id);
        ++dropped;
    }
    return dropped;
}

int Waiting(const b2World& world) {
    b2BroadPhase& bp = BroadPhase(world);
    int32* buffer = bp.*MemberOf(MoveBuffer{});
    int32 count = bp.*MemberOf(MoveCount{});
    int waiting = 0;
    for (int32 i = 0; i < count; ++i)
        if (buffer[i] != b2BroadPhase::e_nullProxy) ++waiting;
    return waiting;
}

}  // namespace engine::BroadPhaseMoves
