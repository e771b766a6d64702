/*
 * Builds the plain-text export of the open presentation as one string and writes it in one go. For
 * each slide it updates progress and status. It makes a heading from the first shape's text and
 * puts a rule of 50 "#" under it. It then adds every shape's text, with vertical tabs turned to
 * spaces and line breaks tidied by qukongge. A rule, the footer and a rule close the text.
 * Failures up to the heading of the first slide that has shapes end the writer; after that,
 * startSkipping makes each failing step count as skipped.
 */
#include "Conv2Txt.h"

#include "FixedTexts.h"
#include "OutputPaths.h"
#include "Progress.h"
#include "Qukongge.h"
#include "SkippingSteps.h"
#include "SlideText.h"

namespace calvenne::writers {

namespace {

// Line feeds are dropped and vertical tabs become spaces, so the heading is a single line before
// shortenHeading measures it against 45 characters.
QString textHeading(int slide, const QString &shapeText)
{
    QString heading = slideHeading(slide, shapeText);
    heading.remove(QChar(0x000A));
    heading.replace(QChar(0x000B), QChar(u' '));
    return shortenHeading(heading);
}

} // namespace

void conv2txt(state::ConverterState &state, const QString &path)
{
    SkippingSteps steps;
    QString text;

    resetProgress(state, *state.Status);
    // slideCount16 throws when the count does not fit 16 bits, before any slide is read.
    const int slides = slideCount16(state.Presentation->SlidesCount());
    for (int i = 1; i <= slides; ++i) {
        steps([&] { setSlideProgress(state, *state.Status, *state.Presentation, i); });
        steps([&] {
            state.Status->SetStatusText(state::FixedTexts::convertingStatus(path)
                                        + QStringLiteral(",处理 第") + QString::number(i)
                                        + QStringLiteral("页..."));
        });
        const int shapes = readShapeCount(*state.Presentation, steps, i);
        for (int j = 1; j <= shapes; ++j) {
            steps([&] { state.Status->SetStatusText(shapeStatus(path, i, j)); });
            // Only the first shape gives the heading; its text is still added again below as body.
            if (j == 1) {
                const QString heading =
                    textHeading(i, readShapeText(*state.Presentation, steps, i, j));
                text += qukongge(*state.LineBreakPattern, heading + kCrLf + ruleLine(u'#') + kCrLf);
            }
            // Called for every shape, but only the first call changes anything: skipping, once on,
            // stays on for all later slides.
            steps.startSkipping();
            QString body = readShapeText(*state.Presentation, steps, i, j);
            body.replace(QChar(0x000B), QChar(u' '));
            text += qukongge(*state.LineBreakPattern, body + kCrLf);
        }
        steps([&] { raiseToFloor(state, *state.Status); });
    }
    // The footer block closes the text between two rules of "#".
    text += ruleLine(u'#') + kCrLf + state.FooterText + kCrLf + ruleLine(u'#');

    // A file that cannot be written fails the presentation: reporting it as
    // converted would claim output that is not there.
    const QString fileName = joinPath(state.InputFolder, state.OutputStem + QStringLiteral(".txt"));
    auto stream = state.FileSystem->CreateTextFile(fileName, true, false);
    stream->Write(text);
    stream->Close();
}

} // namespace calvenne::writers
