/*
 * Reads JSON from a file or standard input, has it decoded as the named record and prints the
 * verdict as one JSON object.
 */
#include "app/zarvo-tool/commands.hpp"
#include "sdk/model/record_check.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace zarvo_tool {
namespace {

struct JsonOptions {
    std::string record;
    std::string file;
};

std::string ReadAll(std::istream& in, const std::string& name) {
    std::string text;
    std::array<char, 1 << 16> buffer{};
    // The stream turns a failed read (a folder, an I/O error) into its bad state instead of throwing.
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
        // A short last read sets the fail state yet still counts: 100000 bytes arrive as 65536,
        // then 34464, then 0, which ends the loop.
        text.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        throw std::runtime_error("cannot read " + name);
    }
    return text;
}

std::string ReadInput(const std::string& file) {
    if (file.empty()) {
        return ReadAll(std::cin, "standard input");
    }
    std::error_code error;
    // A folder can open like a file on some systems and fail only when read, so it is named here.
    // The error_code keeps a failed lookup from throwing; the open below then gives the reason.
    if (std::filesystem::is_directory(file, error)) {
        throw std::runtime_error("cannot read " + file + ": it is a folder");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file + ": " + std::strerror(errno));
    }
    return ReadAll(in, file);
}

} // namespace

void AddJsonCommands(CLI::App& root) {
    auto options = std::make_shared<JsonOptions>();
    CLI::App* json = root.add_subcommand("json", "decode JSON as a backend record and write it back");
    json->add_option("record", options->record, "record name, e.g. TournamentLevel")->required();
    json->add_option("--file", options->file, "JSON file (standard input when absent)");
    json->callback([options] {
        // The input is read before the record name is judged, so an unknown name is reported only
        // after standard input ends.
        const auto check = bw::CheckRecordJson(options->record, ReadInput(options->file));
        if (!check) {
            throw std::runtime_error("unknown record " + options->record);
        }
        if (!check->ok) {
            // A refused record is still answered on standard output; the throw after it makes the
            // command fail.
            std::cout << nlohmann::json{{"ok", false}, {"error", check->error}}.dump() << std::endl;
            throw std::runtime_error(check->error);
        }
        std::cout << nlohmann::json{{"ok", true}, {"json", check->json}, {"text", check->text}}.dump()
                  << '\n';
    });
}

} // namespace zarvo_tool
