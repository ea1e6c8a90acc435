#pragma once
// Box2D looks for new contacts of every proxy made, touched or moved since its
// last look (its move buffer), and asks the contact filter only after it has
// walked the tree for each one. On a board whose fixtures can touch nothing
// that walk is the whole cost of the first step, so the world takes off the
// list, before a step, the proxies it knows can pair with nothing. Box2D 2.4
// keeps that list private; this is the one place that reaches it.
#include <box2d/box2d.h>

#include <functional>

namespace engine::BroadPhaseMoves {

// Takes each fixture waiting for its pair search for which `canPairWithNothing`
// says so off the list (and clears its moved mark, so that a later search of
// another proxy still finds it). A pair of two other proxies is found as before,
// in the same order; only pairs the contact filter would refuse are left out.
// Returns how many were taken off.
int DropLone(b2World& world, const std::function<bool(b2Fixture*)>& canPairWithNothing);

// How many proxies wait for their pair search now (tests).
int Waiting(const b2World& world);

}  // namespace engine::BroadPhaseMoves
