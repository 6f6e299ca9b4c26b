#pragma once

#include "localbackend/backend_secrets.hpp"
#include "localbackend/environment_file.hpp"
#include "localbackend/local_backend.hpp"
#include "tests/app/programs_fixture.hpp"

#include <memory>

namespace bw::test {

// The programs against a local backend of the test's on loopback, over "backend.sqlite" in the test's folder,
// which they reach through the settings file "local.json" beside it (their --local-settings), as zarvo-local
// writes one.
class SettingsBackendTest : public ProgramsTest {
protected:
    void SetUp() override {
        ProgramsTest::SetUp();
        LocalBackendOptions options;
        options.databaseFile = _folder / "backend.sqlite";
        _backend = std::make_unique<LocalBackend>(options);
        const std::string apiUrl = _backend->Start();
        WriteEnvironmentFile(
            _folder / "local.json",
            {apiUrl, _backend->Secrets().apiKey, _backend->Secrets().encryptionKey, _backend->ServerUrl()});
    }
    void TearDown() override {
        _backend.reset();
        ProgramsTest::TearDown();
    }

    std::unique_ptr<LocalBackend> _backend;
};

} // namespace bw::test
