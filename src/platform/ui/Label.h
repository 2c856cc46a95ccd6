// Label: a line of text of the UI, drawn inside its object's rectangle.
//
// fontSize is the text height in the rectangle's own pixels; the alignment is horizontal, and the
// text sits vertically centred. Does not block the pointer by default (UIGraphic.h), so a label on
// a button leaves the press to the button's image.
#pragma once

#include <string>

#include "platform/ui/UIGraphic.h"

namespace engine {

class Label : public UIGraphic {
public:
    enum class Alignment { Left, Center, Right };

    Label() : UIGraphic(false) {}

    std::string text;
    float fontSize = 32.0f;
    Alignment alignment = Alignment::Center;
};

}  // namespace engine
