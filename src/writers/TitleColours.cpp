/*
 * Colours the headings of the word-processor document in one of two ways, chosen by
 * state.Headings. Both ways use the 1-based paragraph numbers in Titles.paragraphs, shifted to
 * 0-based for the document calls. The gradient also walks the character ranges in
 * Titles.characters, moving between the two gradient colours.
 */
#include "TitleColours.h"

#include "AutomationError.h"
#include "FixedTexts.h"

#include <algorithm>
#include <cmath>

namespace calvenne::writers {

namespace {

struct Channels {
    int red;
    int green;
    int blue;
};

Channels channelsOf(automation::WordColor color)
{
    // Red sits in the low byte, then green, then blue; the colour is packed back the same way
    // further down.
    return {int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF)};
}

// Example: a difference of 5 over 2 positions is 2.5, which rounds to 2.
int step(int difference, int positions)
{
    // std::nearbyint rounds half to even in the default rounding mode.
    return int(std::nearbyint(double(difference) / positions));
}

int clampChannel(int value)
{
    return std::clamp(value, 0, 255);
}

} // namespace

void text21color(state::WordSession &session, const state::HeadingStyle &style)
{
    try {
        for (int number : session.Titles.paragraphs) {
            session.WordDoc->SetParagraphAlignment(number - 1, 1);
            session.WordDoc->SetParagraphShading(number - 1, style.TitleColor);
        }
    } catch (const automation::AutomationError &) {
        // One failure ends the pass; the writer goes on with the page header.
    }
}

void gradientTitles(state::ConverterState &state, const SkippingSteps &steps, const QString &path)
{
    steps([&] {
        state.Status->SetStatusText(state::FixedTexts::convertingStatus(path)
                                    + QStringLiteral(",处理文档格式,请耐心等待...."));
    });
    for (int number : state.Titles.paragraphs)
        steps([&] { state.WordDoc->SetParagraphAlignment(number - 1, 1); });

    const Channels from = channelsOf(state.GradientColor1);
    const Channels to = channelsOf(state.GradientColor2);
    // A zero-length range stops the loop, so neither it nor any later range is coloured.
    for (const auto [a, b] : state.Titles.characters) {
        const int positions = b - a;
        if (positions == 0)
            break;
        const Channels delta{step(to.red - from.red, positions),
                             step(to.green - from.green, positions),
                             step(to.blue - from.blue, positions)};
        Channels colour = from;
        // The loop colours positions + 1 characters, and the first one already gets the start
        // colour plus one step. Example: red from 0 to 255 with a = 10 and b = 15 gives a step of
        // 51. k runs from 8 to 13, and red goes 51, 102, 153, 204, 255, then 306, which is clamped
        // to 255.
        for (int k = a - 2; k <= b - 2; ++k) {
            colour = {clampChannel(colour.red + delta.red),
                      clampChannel(colour.green + delta.green),
                      clampChannel(colour.blue + delta.blue)};
            const automation::WordColor value =
                automation::WordColor(colour.red + 256 * colour.green + 65536 * colour.blue);
            // The first heading's range starts at position 0, which the
            // document does not have; that one colouring fails and is skipped.
            steps([&] { state.WordDoc->SetCharacterColor(k, value); });
        }
    }
}

void colourTitles(state::ConverterState &state, const SkippingSteps &steps, const QString &path)
{
    switch (state.Headings) {
    // state is passed both as the session and as the heading style.
    case state::HeadingColouring::Single: text21color(state, state); return;
    case state::HeadingColouring::Gradient: gradientTitles(state, steps, path); return;
    }
}

} // namespace calvenne::writers
