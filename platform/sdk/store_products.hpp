#pragma once

#include <array>
#include <string_view>

namespace platform_sdk {

// The gem packs as the app stores sell them: one table for the game's build and for the store's
// catalogue that the local backend serves. Prices are the stores' texts in US dollars.
struct StoreProduct {
    std::string_view id;
    std::string_view title;
    std::string_view price;
    int gems;
};

inline constexpr std::string_view GEMS_PACK_ONE = "gems_pack_one";
inline constexpr std::string_view GEMS_PACK_TWO = "gems_pack_two";
inline constexpr std::string_view GEMS_PACK_THREE = "gems_pack_three";
inline constexpr std::string_view GEMS_PACK_FOUR = "gems_pack_four";
inline constexpr std::string_view GEMS_PACK_FIVE = "gems_pack_five";

inline constexpr std::array STORE_PRODUCTS{
    StoreProduct{GEMS_PACK_ONE, "Gems x100", "1.00", 100},
    StoreProduct{GEMS_PACK_TWO, "Gems x200", "2.00", 200},
    StoreProduct{GEMS_PACK_THREE, "Gems x300", "3.00", 300},
    StoreProduct{GEMS_PACK_FOUR, "Gems x600", "6.00", 600},
    StoreProduct{GEMS_PACK_FIVE, "Mega Pack: Gems x1000", "10.00", 1000},
};

// The entry with this id; none when the stores sell no such product.
constexpr const StoreProduct* FindStoreProduct(std::string_view id) {
    for (const StoreProduct& product : STORE_PRODUCTS) {
        if (product.id == id) {
            return &product;
        }
    }
    return nullptr;
}

} // namespace platform_sdk
