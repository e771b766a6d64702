#pragma once

#include "Colour.h"
#include "ProgressBar.h"

#include <QColor>

#include <memory>
#include <ostream>

namespace calvenne::progressbar {

// A bar as the main window holds it: named, sized, initialised as new.
std::unique_ptr<ProgressBar> makeBar(int width = 163, int height = 18);

QColor colourOf(Colour c);
QColor pixelAt(const ProgressBar &bar, int x, int y);

} // namespace calvenne::progressbar

// Lets gtest print colours in failure messages.
void PrintTo(const QColor &colour, std::ostream *os);
