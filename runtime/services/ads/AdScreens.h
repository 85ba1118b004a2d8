#pragma once
#include "runtime/core/GameObject.h"
#include "runtime/services/ads/AdTypes.h"

namespace tt::ads {

// The simulation's screens, built in plain coloured rectangles and text on canvases of their own
// in front of the game (a canvas root at z -4 to -6, nearer the camera than any scene).
// Each is built inactive, as a root of the given scene.

// A full-screen card: a shade that catches every touch, the card with "label" and "text", and a
// big "close" button sending "close" to the root.
GameObject& buildAdCard(Scene& scene);
// The grown-up's question with the buttons "yes" and "no", sending "yes" / "no" to the root, and in
// front of it the inactive grown-up gate "gate" (a HoldGate with its button "gate/hold").
GameObject& buildConsentDialog(Scene& scene);
// A banner strip of the given size at its place on the screen (a view of the given aspect), named
// "simulated banner", "simulated smart banner" or "simulated medium rectangle".
GameObject& buildBannerStrip(Scene& scene, AdSize size, AdPosition position, float viewAspect);

}  // namespace tt::ads
