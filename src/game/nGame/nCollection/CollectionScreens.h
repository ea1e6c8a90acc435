#pragma once
// The templates of the card collection's screens (panel, set pages, enlarged
// card, intro, set complete, star chests), registered once.

namespace KRV::Collection {

void RegisterScreens();

}  // namespace KRV::Collection
