/*
 * Builds bars the way the main window holds them and reads back what they draw. makeBar names,
 * sizes and initialises a ProgressBar, and pixelAt samples its back buffer. colourOf turns a
 * Colour into the QColor that those samples are compared with.
 */
#include "BarTestSupport.h"

#include "ColourChannels.h"

namespace calvenne::progressbar {

std::unique_ptr<ProgressBar> makeBar(int width, int height)
{
    auto bar = std::make_unique<ProgressBar>();
    bar->setObjectName(QStringLiteral("ProgressBar1"));
    bar->resize(width, height);
    bar->UserControl_InitProperties();
    return bar;
}

QColor colourOf(Colour c)
{
    return QColor(ColourChannels::RedOf(c), ColourChannels::GreenOf(c), ColourChannels::BlueOf(c));
}

QColor pixelAt(const ProgressBar &bar, int x, int y)
{
    return bar.backBuffer().pixelColor(x, y);
}

} // namespace calvenne::progressbar

void PrintTo(const QColor &colour, std::ostream *os)
{
    *os << "rgb(" << colour.red() << "," << colour.green() << "," << colour.blue() << ")";
}
