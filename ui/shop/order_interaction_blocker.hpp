#pragma once

#include "flow/loader.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/canvas_group.hpp"

#include <vector>

namespace bw {

class ZarvoOrderButton;

// Covers the shop while one of its orders is in flight: the shop takes no taps and the loader runs.
class OrderInteractionBlocker : public engine::Component {
public:
    engine::Ref<Loader> loader;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("loader", &OrderInteractionBlocker::loader));

    void ShowLoader();
    void HideLoader();

protected:
    void Awake() override;
    // An order in flight when the shop closed stopped with it: the shop opens free.
    void OnEnable() override { HideLoader(); }
    void Start() override;
    void OnDestroy() override;

private:
    engine::CanvasGroup* _canvasGroup = nullptr;
    std::vector<engine::Ref<ZarvoOrderButton>> _buttons;
};

} // namespace bw
