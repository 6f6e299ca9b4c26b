#pragma once

namespace engine {

// Registers the widget components under their names (RectTransform, Canvas, Button, ...), so scene
// files can hold screens. Called by RegisterEngineTypes.
void RegisterUiTypes();

} // namespace engine
