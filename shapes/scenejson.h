// The pictures' shapes as JSON, for the web page's Canvas painter (web/pictures.js), which draws
// them as scene.h says.
#pragma once

#include "scene.h"

#include <string>

namespace quorbin {
namespace scene {

// One picture as a JSON array, flat for a script to walk:
//   [width, height, background, shape, shape, ...]
// with colours as "#rrggbbaa" strings, numbers with at most two decimals, and each shape as
//   "cell", fill, x, y, width, height, acrossAlign, acrossInset, acrossSize, downAlign, downInset, downSize
//   "ellipse", fill, stroke, strokeWidth, centreX, centreY, radiusX, radiusY
//   "path", fill, stroke, strokeWidth, join, segmentCount, then per segment
//           "M", x, y | "L", x, y | "Q", cx, cy, x, y | "Z"
//   "text", fill, text, familyCount, family..., pixelSize, weight, centreX, centreY
// where an align is "stretch", "start", "centre" or "end" and a join "miter", "round" or "bevel".
std::string serialize(const Picture& picture);

// Every picture as one JSON object: {"images": [...], "artwork": [...], "handHotSpot": [x, y]},
// "images" indexed by the value of Image (null for Image::None), "artwork" by that of Artwork.
std::string serializeAll();

} // namespace scene
} // namespace quorbin
