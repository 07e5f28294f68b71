#pragma once
// The loading screen shown while a start straight into play loads the gameplay scene.

#include <memory>

namespace wr {

class AsyncLoad;
class LoadingOverlay;

// Puts the screen into the active scene, following `load`; the night picture for free mode,
// the dawn one for a career level, as the mode cards show them.
LoadingOverlay* ShowLoadingOverlay(std::shared_ptr<AsyncLoad> load, bool freeMode);

}  // namespace wr
