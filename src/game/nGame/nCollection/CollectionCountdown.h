#pragma once
// The collection's time left written into a label on the clock's steps (every second, hourly while
// more than 90000 s remain), read afresh after each wait; it ends when the time is up.
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"

namespace KRV::Collection {

engine::Routine CollectionCountdown(engine::Ref<engine::Label> label);

}  // namespace KRV::Collection
