// Image: a filled rectangle of the UI, plain or showing a named sprite, tinted by its colour.
//
// A panel is a plain object with an Image and children. An empty sprite name draws the rectangle
// in its colour; which sprite names exist is the renderer's business. Blocks the pointer by
// default (UIGraphic.h).
#pragma once

#include <string>

#include "platform/ui/UIGraphic.h"

namespace engine {

class Image : public UIGraphic {
public:
    Image() : UIGraphic(true) {}

    std::string sprite;
};

}  // namespace engine
