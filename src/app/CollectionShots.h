#pragma once
// The card collection's screens for `--shot --screen NAME`, over home for a player whose collection has owned,
// duplicate and new cards (a set done and claimed, another half way).
#include <string>
#include <vector>

namespace app {

const std::vector<std::string>& CollectionShotNames();
bool IsCollectionShot(const std::string& name);
// Before the boot: a returning player past the collection's unlock who has seen its intro.
void PrepareCollectionShot();
// Once home shows: the cards booked, then the screen opened.
void OpenCollectionShot(const std::string& name);

}  // namespace app
