// Seals or opens one text through TokenVault, with the key of this process's installation:
//   token_vault_probe seal TEXT   prints the sealed text
//   token_vault_probe open TEXT   prints the plain text, or exits 1 when it does not open
//   token_vault_probe plant TEXT  stores TEXT as the token key in the Secret Service, as damage would
#include "platform/sdk/secret_store.hpp"
#include "platform/sdk/token_key.hpp"
#include "platform/sdk/token_vault.hpp"

#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: token_vault_probe seal|open|plant TEXT\n";
        return 2;
    }
    const std::string_view command = argv[1];
    if (command == "seal") {
        std::cout << platform_sdk::TokenVault::Seal(argv[2]);
        return 0;
    }
    if (command == "open") {
        const std::optional<std::string> plain = platform_sdk::TokenVault::Open(argv[2]);
        std::cout << plain.value_or("");
        return plain ? 0 : 1;
    }
    if (command == "plant") {
        platform_sdk::SecretStore store(std::chrono::seconds(5));
        if (!store.Store(platform_sdk::TokenKey::SECRET_NAME, "damaged", argv[2])) {
            std::cerr << store.Problem() << "\n";
            return 1;
        }
        return 0;
    }
    std::cerr << "usage: token_vault_probe seal|open|plant TEXT\n";
    return 2;
}
