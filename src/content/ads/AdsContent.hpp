#pragma once
// The advert facade and its panels: described for introspection and made in the first scene.

namespace wr {

void RegisterAdsTypes();

}  // namespace wr
