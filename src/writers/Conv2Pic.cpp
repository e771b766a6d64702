#include "Conv2Pic.h"

#include "AutomationError.h"
#include "ChosenSlides.h"
#include "ConversionRequest.h"
#include "FixedTexts.h"
#include "OutputPaths.h"
#include "Progress.h"

#include <QRegularExpression>

#include <new>

namespace calvenne::writers {

QString zeropad(automation::MessageBox &messages, qint64 number)
{
    try {
        QString digits = QString::number(number);
        while (digits.size() < 5)
            digits.prepend(QLatin1Char('0'));
        return digits;
    } catch (const std::bad_alloc &) {
        // Running out of memory is the one way a number's text can fail here.
        messages.Show(state::FixedTexts::zeropadFailureText(7, QStringLiteral("Out of memory")),
                      QString(), automation::MessageIcon::None, automation::MessageButtons::Ok);
        return QString();
    }
}

namespace {

// The pictures' file ending: the target's where it is a picture target, JPEG
// otherwise (the window's picture target is the only one it has).
QString pictureEnding(const QString &target)
{
    const state::TargetType *row = state::findTargetType(target);
    return row && row->writer == state::TargetWriter::Pictures ? QLatin1String(row->ending)
                                                               : QStringLiteral(".jpg");
}

} // namespace

// No trap of its own: any failure ends the export and goes to the driver;
// the pictures already written stay.
void conv2pic(state::ConverterState &state, const QString &path)
{
    resetProgress(state, *state.Status);
    const int slides = slideCount16(state.Presentation->SlidesCount());
    const QString ending = pictureEnding(state.TargetType);
    const QString filter = ending.mid(1).toUpper();
    // The folder the run decided for this presentation: two decks of one
    // base name each have their own.
    const QString &folder = state.OutputFolder;
    for (const int i : chosenSlides(state.Slides, slides)) {
        setSlideProgress(state, *state.Status, *state.Presentation, i);
        state.Status->SetStatusText(state::FixedTexts::convertingStatus(path)
                                    + QStringLiteral(",处理 第") + QString::number(i)
                                    + QStringLiteral("页..."));
        const QString digits = zeropad(*state.MessageBox, i);
        state.Presentation->Export(
            i, joinPath(folder, QStringLiteral("第") + digits + QStringLiteral("页") + ending),
            filter);
        raiseToFloor(state, *state.Status);
    }
}

bool isSlidePictureName(const QString &fileName, const QString &ending)
{
    static const QRegularExpression name(QStringLiteral("^第[0-9]{5,}页$"));
    return fileName.endsWith(ending) && name.match(fileName.chopped(ending.size())).hasMatch();
}

} // namespace calvenne::writers
