#pragma once

#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/text.hpp"
#include "ui/competition/rarity_listener.hpp"

#include <string>

namespace bw {

// Shows one text per rarity mode on the label of its own object, catching up with the mode when enabled.
class TextRarityListener : public RarityListener {
public:
    std::string practiceStr;
    std::string commonStr;
    std::string limitedStr;
    std::string epicStr;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("practiceStr", &TextRarityListener::practiceStr),
                             engine::Setting("commonStr", &TextRarityListener::commonStr),
                             engine::Setting("limitedStr", &TextRarityListener::limitedStr),
                             engine::Setting("epicStr", &TextRarityListener::epicStr));

    void OnEnableListener() override;
    void OnRarityChanged(Rarity rarity) override;

protected:
    void Awake() override;

private:
    engine::Text* _text = nullptr;
};

} // namespace bw
