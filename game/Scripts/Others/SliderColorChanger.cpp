/*
 * Start() fills in missing references, parses the three hex settings and paints the line once;
 * later slider events repaint it from the slider's current position.
 */
#include "game/Scripts/Others/SliderColorChanger.h"

#include <cctype>

#include "engine/core/GameObject.h"

namespace rubble {

Color SliderColorChanger::parseHex(const std::string& hex) {
    const Color white(1, 1, 1, 1);
    if (hex.size() != 7 || hex[0] != '#') return white;
    float channel[3];
    for (int i = 0; i < 3; ++i) {
        int value = 0;
        // Channel i occupies characters 1 + 2i and 2 + 2i: in "#66fab5" the red pair "66" gives 6
        // * 16 + 6 = 102, or 0.4.
        for (int k = 1 + 2 * i; k < 3 + 2 * i; ++k) {
            const char c = char(std::tolower(static_cast<unsigned char>(hex[std::size_t(k)])));
            if (!std::isxdigit(static_cast<unsigned char>(c))) return white;
            value = value * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'a' + 10);
        }
        channel[i] = float(value) / 255.0f;
    }
    return Color(channel[0], channel[1], channel[2], 1);
}

Color SliderColorChanger::colorFor(float normalized) const {
    // Upper bounds are inclusive and tested in rising order: 0.36 is still green, 0.5 orange, 0.71
    // red.
    if (normalized <= 0.36f) return greenColor;
    if (normalized <= 0.7f) return orangeColor;
    return redColor;
}

void SliderColorChanger::Start() {
    if (!slider) slider = gameObject().getComponent<Slider>();
    if (!lineImage)
        if (GameObject* fill = gameObject().findChild("Fill Area/Fill"))
            lineImage = fill->getComponent<Image>();
    greenColor = parseHex(greenColorHex);
    orangeColor = parseHex(orangeColorHex);
    redColor = parseHex(redColorHex);
    // Colours the starting position, before any change event; the colours must be parsed first.
    colorLine();
}

void SliderColorChanger::OnSliderValueChanged(float) {
    if (slider) colorLine();
}

void SliderColorChanger::colorLine() {
    Slider* s = slider.get();
    Image* line = lineImage.get();
    if (s && line) line->color = colorFor(s->normalizedValue());
}

}  // namespace rubble
