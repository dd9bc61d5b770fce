// drift --render-car-pictures DIR: the garage's car pictures, drawn from the car templates by the
// engine's own 3D renderer so that the picture of a car and the car in the race always match.
// For each row of the "car" table it writes DIR/Cars/<icon>.png (the car in a three-quarter view
// on a soft ground shadow, see-through around it) and DIR/Shadow/shadow_<icon>.png (the same car
// smaller, without the ground shadow: the shop, the buy button and the popups show it, and pages
// that show a locked car tint it black). The committed pictures under assets/UIAtlas/ are made with
//   build/app/drift --render-car-pictures assets/UIAtlas
// and a test checks that they are what the templates give now.
#pragma once

#include <string>

namespace CarPictures {

inline constexpr int kCarWidth = 130, kCarHeight = 90;       // a garage slot's picture at 720 x 1280
inline constexpr int kShadowWidth = 84, kShadowHeight = 58;  // the buy button's

// Writes the pictures of every car under `dir`; false (with `error`) when the table or a template
// is missing or a file cannot be written.
bool RenderAll(const std::string& dir, std::string& error);

}  // namespace CarPictures
