// Easing curves: plain functions of t in 0..1, so every curve works with every tween.
#pragma once

namespace pim {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InExpo, OutExpo, InOutExpo,
  InSine, OutSine, InOutSine,
  InBack, OutBack, InOutBack,
  InCirc, OutCirc, InOutCirc,
  OutBounce,
  OutElastic,
};

float Evaluate(Ease ease, float t);

}  // namespace pim
