/*
 * Keeps the whole catalogue in one constexpr table and derives two maps from it, one with the
 * order bodies and one with price and title. Each map is built by a lambda that initializes a
 * function-local static, so the work happens once, on the first call, even with several threads
 * calling. Later calls return a reference to the same map. A row edited in the table reaches both
 * maps, so they hold the same keys.
 */
#include "sdk/shop/zarvo_order_catalog.hpp"

#include "sdk/api/zarvo_properties.hpp"

#include <array>

namespace bw {

namespace {

// The title is a plain pointer to a literal, which keeps the row usable in a constexpr table;
// OrderDetails copies it into a std::string.
struct CatalogRow {
    ZarvoOrder order;
    OrderType type;
    Provider provider;
    Quantity quantity;
    const char* title;
    int price;
    Currency currency;
};

// Used by the gem packs, the rows priced in Currency::Real; the other rows name Provider::Zarvo
// and cost Hard or Soft currency.
constexpr Provider STORE = ZarvoOrderCatalog::PROVIDER;

// The price is in units of the row's own currency: GemsPackFour costs 6 Real, ZipsPackOne 100
// Hard. Quantity and title state the amount separately, so change them together. The size must
// match the number of rows, since a spare slot would be zero-filled, with GemsPackOne as its key
// and a null title.
constexpr std::array<CatalogRow, 19> ROWS{{
    {ZarvoOrder::GemsPackOne, OrderType::Gems, STORE, Quantity::_100, "Gems x100", 1, Currency::Real},
    {ZarvoOrder::GemsPackTwo, OrderType::Gems, STORE, Quantity::_200, "Gems x200", 2, Currency::Real},
    {ZarvoOrder::GemsPackThree, OrderType::Gems, STORE, Quantity::_300, "Gems x300", 3, Currency::Real},
    {ZarvoOrder::GemsPackFour, OrderType::Gems, STORE, Quantity::_600, "Gems x600", 6, Currency::Real},
    {ZarvoOrder::GemsPackFive, OrderType::Gems, STORE, Quantity::_1000, "Mega Pack: Gems x1000", 10,
     Currency::Real},
    {ZarvoOrder::ZipsPackOne, OrderType::Zips, Provider::Zarvo, Quantity::_15000, "Zips x15k", 100,
     Currency::Hard},
    {ZarvoOrder::ZipsPackTwo, OrderType::Zips, Provider::Zarvo, Quantity::_35000, "Zips x35k", 200,
     Currency::Hard},
    {ZarvoOrder::ZipsPackThree, OrderType::Zips, Provider::Zarvo, Quantity::_60000, "Zips x60k", 300,
     Currency::Hard},
    {ZarvoOrder::ZipsPackFour, OrderType::Zips, Provider::Zarvo, Quantity::_130000, "Zips x130k", 600,
     Currency::Hard},
    {ZarvoOrder::ZipsPackFive, OrderType::Zips, Provider::Zarvo, Quantity::_250000, "Mega Pack: Zips x250k",
     1000, Currency::Hard},
    {ZarvoOrder::LifeLimited, OrderType::LivesLimited, Provider::Zarvo, Quantity::_1, "One Limited Life",
     ZarvoOrderCatalog::PRICE_LIMITED_LIFE, Currency::Soft},
    {ZarvoOrder::LifeEpic, OrderType::LivesEpic, Provider::Zarvo, Quantity::_1, "One Epic Life",
     ZarvoOrderCatalog::PRICE_EPIC_LIFE, Currency::Soft},
    {ZarvoOrder::DiscordNitro, OrderType::DiscordNitro, Provider::Zarvo, Quantity::_1,
     "Discord Nitro: 1 month", 300, Currency::Hard},
    {ZarvoOrder::AmazonGiftCard35, OrderType::AmazonGiftCard35, Provider::Zarvo, Quantity::_1,
     "$35 Amazon Gift Card", 3500, Currency::Hard},
    {ZarvoOrder::AmazonGiftCard85, OrderType::AmazonGiftCard85, Provider::Zarvo, Quantity::_1,
     "$85 Amazon Gift Card", 8500, Currency::Hard},
    {ZarvoOrder::Eth50, OrderType::Eth, Provider::Zarvo, Quantity::_50, "ETH $50", 5000, Currency::Hard},
    {ZarvoOrder::Eth100, OrderType::Eth, Provider::Zarvo, Quantity::_100, "ETH $100", 10000, Currency::Hard},
    {ZarvoOrder::SkinLimited, OrderType::SkinLimited, Provider::Zarvo, Quantity::_1, "Limited Exclusive Skin",
     50, Currency::Hard},
    {ZarvoOrder::SkinEpic, OrderType::SkinEpic, Provider::Zarvo, Quantity::_1, "Epic Exclusive Skin", 100,
     Currency::Hard},
}};

} // namespace

const std::map<ZarvoOrder, CreateOrderDto>& ZarvoOrderCatalog::OrdersDto() {
    static const std::map<ZarvoOrder, CreateOrderDto> orders = [] {
        std::map<ZarvoOrder, CreateOrderDto> built;
        for (const CatalogRow& row : ROWS) {
            CreateOrderDto dto;
            dto.OrderType = row.type;
            dto.Provider = row.provider;
            dto.Quantity = row.quantity;
            // Read only while the map is being built, so the name must be configured before the
            // first call. The price is not part of the body.
            dto.GameName = String(ZarvoProperties::GameName());
            // Emplace keeps the first entry for a key, so a second row with the same order would
            // be ignored without notice.
            built.emplace(row.order, dto);
        }
        return built;
    }();
    return orders;
}

const std::map<ZarvoOrder, ZarvoOrderCatalog::OrderDetail>& ZarvoOrderCatalog::OrderDetails() {
    static const std::map<ZarvoOrder, OrderDetail> details = [] {
        std::map<ZarvoOrder, OrderDetail> built;
        for (const CatalogRow& row : ROWS) {
            built.emplace(row.order, OrderDetail{row.price, row.currency, row.title});
        }
        return built;
    }();
    return details;
}

} // namespace bw
