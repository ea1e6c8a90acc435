#pragma once
// The sale popups' and home icons' templates, under the names SaleManager
// makes them by (idempotent: a template already registered is kept).
namespace KRV::Sale {

void RegisterSaleTemplates();

}  // namespace KRV::Sale
