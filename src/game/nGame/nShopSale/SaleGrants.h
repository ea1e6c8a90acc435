#pragma once
// What the sale popups' purchases grant. Each kind's state change runs inside
// the delivery's write batch; its presentation plays on the live popup after
// it, or nothing when the screens are gone (a delivery at start-up). The
// number a grant depends on is fixed at the press in the pending record.
namespace KRV::Sale {

// The piggy bank's coins, as many as it held at the press (record value).
inline constexpr const char* GRANT_PIGGY_BANK = "piggy_bank";
// The special offer: its normal product's contents (record entryId), and the offer ends.
inline constexpr const char* GRANT_SPECIAL_OFFER = "special_offer";
// The remove-ads offer: ads removed and the bundle's contents.
inline constexpr const char* GRANT_REMOVE_ADS_OFFER = "remove_ads_offer";
// One pack of the endless sale, the one at the chain's index at the press (record value).
inline constexpr const char* GRANT_ENDLESS_PACK = "endless_pack";

// Registers the sale popups' grants with IAPController (idempotent).
void RegisterSaleGrants();

}  // namespace KRV::Sale
