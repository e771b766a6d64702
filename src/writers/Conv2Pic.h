#pragma once

#include "ConverterState.h"

namespace calvenne::writers {

// One picture per slide of state.Slides in state.OutputFolder, named "第" +
// the slide number in five digits + "页" + the target's picture ending
// (".jpg", or ".png" for the png target).
void conv2pic(state::ConverterState &state, const QString &path);

// Whether a file name is one that conv2pic gives for pictures with `ending`:
// a deck's pictures are replaced as a set, so those of an earlier, longer
// deck do not stay.
bool isSlidePictureName(const QString &fileName, const QString &ending = QStringLiteral(".jpg"));

// The number's decimal text with "0" put in front until it is five
// characters long; a longer text comes back as it is. Should the conversion
// fail, it says so in a message box and gives an empty text.
QString zeropad(automation::MessageBox &messages, qint64 number);

} // namespace calvenne::writers
