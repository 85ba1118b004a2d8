#pragma once

namespace tt {

// The standard easing curves. Back curves overshoot by 1.70158 (about 10 %).
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Eased progress for t in [0, 1]; exactly 0 at or before the start and exactly 1 at or after the end,
// possibly outside [0, 1] in between (back and elastic curves).
float easeValue(Ease ease, float t);

}  // namespace tt
