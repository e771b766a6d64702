#pragma once

#include "DeckModel.h"

#include <QDateTime>
#include <QString>

namespace calvenne::render {

// What a text field shows on a slide: its number, the date or the footer
// its header and footer settings give; `now` for a date the user did not
// fix. Header fields show nothing on slides.
QString fieldText(deck::TextRun::Field field, int slideNumber, const deck::HeaderFooter &settings,
                  const QDateTime &now);

} // namespace calvenne::render
