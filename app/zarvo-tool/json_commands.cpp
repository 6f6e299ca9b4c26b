#include "app/zarvo-tool/commands.hpp"
#include "sdk/model/record_check.hpp"

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>

namespace zarvo_tool {
namespace {

struct JsonOptions {
    std::string record;
    std::string file;
};

[[noreturn]] void Fail(const std::string& message) {
    std::cerr << message << '\n';
    throw CLI::RuntimeError(1);
}

std::string ReadInput(const std::string& file) {
    if (file.empty()) {
        return {std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Fail("cannot read " + file);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

void AddJsonCommands(CLI::App& root) {
    auto options = std::make_shared<JsonOptions>();
    CLI::App* json = root.add_subcommand("json", "decode JSON as a backend record and write it back");
    json->add_option("record", options->record, "record name, e.g. TournamentLevel")->required();
    json->add_option("--file", options->file, "JSON file (standard input when absent)");
    json->callback([options] {
        const auto check = bw::CheckRecordJson(options->record, ReadInput(options->file));
        if (!check) {
            Fail("unknown record " + options->record);
        }
        if (!check->ok) {
            std::cout << nlohmann::json{{"ok", false}, {"error", check->error}}.dump() << '\n';
            Fail(check->error);
        }
        std::cout << nlohmann::json{{"ok", true}, {"json", check->json}, {"text", check->text}}.dump()
                  << '\n';
    });
}

} // namespace zarvo_tool
