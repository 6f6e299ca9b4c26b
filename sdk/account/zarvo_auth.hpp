// placeholder until the account services land
#pragma once

#include "flow/static_event.hpp"
#include "toolbox/encrypted_prefs.hpp"
#include "toolbox/singleton_component.hpp"

#include <string>

namespace bw {

class ZarvoAuth : public SingletonComponent<ZarvoAuth, SingletonVariant::Sdk> {
public:
    static inline StaticEvent<> OnSignedIn;
    static inline StaticEvent<std::string> OnAuthError;
    static inline StaticEvent<std::string> OnRegistrationRequested;
    static inline StaticEvent<> OnRegistered;

    static bool IsLogged() { return EncryptedPrefs::HasKey("JWT"); }
};

} // namespace bw
