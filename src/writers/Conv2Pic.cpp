#include "Conv2Pic.h"

#include "FixedTexts.h"
#include "OutputPaths.h"
#include "Progress.h"

#include <QRegularExpression>

#include <new>

namespace calvenne::writers {

QString zeropad(MessageBox &messages, qint64 number)
{
    try {
        QString digits = QString::number(number);
        while (digits.size() < 5)
            digits.prepend(QLatin1Char('0'));
        return digits;
    } catch (const std::bad_alloc &) {
        // Running out of memory is the one way a number's text can fail here.
        messages.Show(state::FixedTexts::zeropadFailureText(7, QStringLiteral("Out of memory")),
                      QString(), MessageIcon::None, MessageButtons::Ok);
        return QString();
    }
}

// No trap of its own: any failure ends the export and goes to the driver;
// the pictures already written stay.
void conv2pic(state::ConverterState &state, const QString &path)
{
    resetProgress(state, *state.Status);
    const int slides = slideCount16(state.Presentation->SlidesCount());
    // The folder the run decided for this presentation: two decks of one
    // base name each have their own.
    const QString &folder = state.OutputFolder;
    for (int i = 1; i <= slides; ++i) {
        setSlideProgress(state, *state.Status, *state.Presentation, i);
        state.Status->SetStatusText(state::FixedTexts::convertingStatus(path)
                                    + QStringLiteral(",处理 第") + QString::number(i)
                                    + QStringLiteral("页..."));
        const QString digits = zeropad(*state.MessageBox, i);
        state.Presentation->Export(
            i, joinPath(folder, QStringLiteral("第") + digits + QStringLiteral("页.jpg")),
            QStringLiteral("JPG"));
        raiseToFloor(state, *state.Status);
    }
}

bool isSlidePictureName(const QString &fileName)
{
    static const QRegularExpression name(QStringLiteral("^第[0-9]{5,}页\\.jpg$"));
    return name.match(fileName).hasMatch();
}

} // namespace calvenne::writers
