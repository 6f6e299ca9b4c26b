#pragma once

#include "ui/account/own_button_click.hpp"

namespace bw {

// Leaves the ranking for the compete screen; one click only, until the button is enabled again.
class RankContinueButton : public OwnButtonClick {
public:
    void OnClick() override;

protected:
    void OnEnable() override;
};

} // namespace bw
