/*
 * Generates a JSON array of leaderboard entries for benchmarks by appending text directly. One
 * generator with a fixed seed supplies the values, so the same build gives the same text for the
 * same count. The entry's index, not chance, decides which optional members appear.
 */
#include "bench/common/leaderboard_answer.hpp"

#include <cstdio>
#include <random>

namespace bench {
namespace {

// The masks cut each group to its width, and the fixed 4 and a are the version and variant digits
// of a random UUID. The 36 characters and the terminator fit the buffer.
std::string Uuid(std::mt19937_64& random) {
    char text[40];
    const auto a = random(), b = random();
    std::snprintf(text, sizeof text, "%08llx-%04llx-4%03llx-a%03llx-%012llx", (unsigned long long)(a >> 32),
                  (unsigned long long)(a >> 16 & 0xffff), (unsigned long long)(a & 0xfff),
                  (unsigned long long)(b >> 48 & 0xfff), (unsigned long long)(b & 0xffffffffffffULL));
    return text;
}

std::string Hex(std::mt19937_64& random, int digits) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < digits; ++i) {
        text += DIGITS[random() & 15];
    }
    return text;
}

std::string Date(std::mt19937_64& random) {
    char text[32];
    // Days stop at 28 so that the date exists in every month.
    std::snprintf(text, sizeof text, "2024-%02d-%02dT%02d:%02d:%02d.%03dZ", int(random() % 12 + 1),
                  int(random() % 28 + 1), int(random() % 24), int(random() % 60), int(random() % 60),
                  int(random() % 1000));
    return text;
}

} // namespace

std::string LeaderboardAnswer(std::size_t entries) {
    std::mt19937_64 random(42);
    const std::string tournamentId = Uuid(random);
    std::string json = "[";
    // Reserving up front avoids repeated growth; 440 characters per entry is an estimate, not a
    // limit.
    json.reserve(entries * 440);
    for (std::size_t i = 0; i < entries; ++i) {
        const auto score = random() % 100000;
        json += i == 0 ? "{" : ",{";
        json += "\"score\":" + std::to_string(score);
        // The remainder gives three shapes in turn: entry 0 has zips and position 1, entry 1 has
        // zips set to null, and entry 2 has neither member.
        switch (i % 3) {
        case 0:
            json += ",\"zips\":" + std::to_string(score / 10) + ",\"position\":" + std::to_string(i + 1);
            break;
        case 1:
            json += ",\"zips\":null";
            break;
        default:
            break;
        }
        if (i % 4 == 0) {
            json += ",\"tournament\":{\"id\":\"" + tournamentId + "\",\"rarity\":\"common\"}";
        }
        json += ",\"id\":\"" + Uuid(random) + "\",\"type\":\"tournament\"";
        const std::string name = "player_" + std::to_string(random() % 1000000);
        json += ",\"user\":{\"gems\":" + std::to_string(random() % 5000) +
                ",\"zips\":" + std::to_string(random() % 20000) + ",\"paginationId\":\"" + Uuid(random) +
                "\",\"username\":\"" + name + "\"";
        // Half of the players have a picture, and half have a pending claim.
        if (i % 2 == 0) {
            json += ",\"profilePictureUrl\":\"https://cdn.example.com/avatars/" + Hex(random, 16) + ".png\"";
        }
        json += ",\"wallet\":{\"address\":\"0x" + Hex(random, 40) + "\",\"avatars\":null}";
        // Together with the picture test this covers all four cases: entry 0 has picture and
        // claim, 1 only the claim, 2 only the picture, 3 neither.
        if (i % 4 < 2) {
            json += ",\"nextZipsClaim\":\"" + Date(random) + "\"";
        }
        json += "}";
        json += ",\"startDate\":\"" + Date(random) + "\",\"endDate\":\"" + Date(random) + "\"}";
    }
    json += "]";
    return json;
}

} // namespace bench
