#pragma once

namespace bw {

// Registers the notification button, list and entries with the scene loader. Called once at start-up,
// before any scene or template file is read.
void RegisterNotificationsUiTypes();

} // namespace bw
