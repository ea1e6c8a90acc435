#pragma once
// The sale screens as `--shot --screen NAME` draws them over home: each
// sale's state is set as a player in its middle would have it, then its popup
// (or, for sale_icons, the home screen with every sale icon) is shown.
#include <string>

namespace app {

// piggy_bank, endless_sale, special_offer, remove_ads, gift_coupon, sale_icons.
bool IsSaleShot(const std::string& screen);
// The saved state, before the game boots on it.
void PrepareSaleShot(const std::string& screen);
// Once home shows: the sale switched on and its screen opened.
void ShowSaleShot(const std::string& screen);

}  // namespace app
