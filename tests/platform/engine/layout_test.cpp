/*
 * Checks that the include lines of the engine's sources agree with the module table in its README.
 * The table is parsed into module names and the modules each may include; one test checks the
 * table against itself, the other checks every source file against the table. Both read the source
 * tree at run time, so a changed README row changes the result without a change here.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path ENGINE = fs::path(BW_SOURCE_DIR) / "platform/engine";

struct Module {
    std::string name;
    std::set<std::string> includes;
};

// The module table of the engine's README, lowest first.
std::vector<Module> ModuleTable() {
    // Takes the backticked folder in the first cell, skips the second cell and captures the third.
    // A row like | `a/` | text | `b/`, `c/` | yields module a with the includes b and c; lines of
    // another shape are ignored.
    static const std::regex row(R"(^\| `(\w+)/` \|[^|]*\|([^|]*)\|)");
    static const std::regex folder(R"(`(\w+)/`)");
    std::vector<Module> modules;
    std::ifstream readme(ENGINE / "README.md");
    std::string line;
    while (std::getline(readme, line)) {
        std::smatch match;
        if (std::regex_search(line, match, row)) {
            Module module{match[1], {}};
            const std::string includes = match[2];
            for (std::sregex_iterator it(includes.begin(), includes.end(), folder), end; it != end; ++it) {
                module.includes.insert((*it)[1]);
            }
            modules.push_back(module);
        }
    }
    return modules;
}

std::vector<fs::path> EngineSources() {
    std::vector<fs::path> sources;
    for (const auto& entry : fs::recursive_directory_iterator(ENGINE)) {
        if (entry.path().extension() == ".cpp" || entry.path().extension() == ".hpp") {
            sources.push_back(entry.path());
        }
    }
    return sources;
}

// The module folders a source file includes engine headers from.
std::vector<std::string> IncludedModules(const fs::path& source) {
    // Matches only quoted includes that name a folder below the engine, so system headers and
    // headers lying directly in the engine folder are passed over.
    static const std::regex include(R"(^\s*#\s*include\s+"platform/engine/(\w+)/)");
    std::vector<std::string> modules;
    std::ifstream file(source);
    std::string line;
    while (std::getline(file, line)) {
        std::smatch match;
        if (std::regex_search(line, match, include)) {
            modules.push_back(match[1]);
        }
    }
    return modules;
}

TEST(EngineLayout, TheModuleTableOnlyIncludesModulesAboveEachRow) {
    const std::vector<Module> modules = ModuleTable();
    // An unreadable README or a changed table format yields no rows, and the loop below would then
    // pass without checking anything.
    ASSERT_FALSE(modules.empty()) << "no module table in " << (ENGINE / "README.md");
    std::set<std::string> above;
    for (const Module& module : modules) {
        for (const std::string& included : module.includes) {
            EXPECT_TRUE(above.contains(included))
                << module.name << "/ includes " << included << "/, not above it";
        }
        // Added only after its own row was checked, so a module that lists itself or a lower row
        // fails. This order rules out cycles between modules.
        above.insert(module.name);
    }
}

TEST(EngineLayout, EveryIncludeFollowsTheModuleTable) {
    std::map<std::string, std::set<std::string>> allowed;
    for (const Module& module : ModuleTable()) {
        allowed[module.name] = module.includes;
    }
    std::vector<std::string> faults;
    for (const fs::path& source : EngineSources()) {
        const fs::path relative = fs::relative(source, ENGINE);
        // The first path component is the module folder. For a file directly in the engine folder
        // it is the file's own name, which is reported as being in no module.
        const std::string module = relative.begin()->string();
        if (!allowed.contains(module)) {
            faults.push_back(relative.string() + " is in no module of the table");
            continue;
        }
        for (const std::string& included : IncludedModules(source)) {
            // Includes within the same module need no entry in the table.
            if (included != module && !allowed[module].contains(included)) {
                faults.push_back(relative.string() + " includes " + included + "/");
            }
        }
    }
    // Faults are gathered over all files, so one run names every offending include and not just
    // the first.
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

} // namespace
