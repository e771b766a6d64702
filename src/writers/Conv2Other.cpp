/*
 * Builds a word-processor document from a presentation's text through automation calls. conv2other
 * runs a Composer that starts a hidden word processor and, for each slide, types a heading taken
 * from the first shape followed by every shape's text. It records heading positions in
 * state.Titles for colourTitles, then adds header, footer and page numbers before saving and
 * closing. Almost every automation call goes through m_steps, and startSkipping is first called
 * before the first shape body is read. When a failure escapes, conv2other abandons the document
 * only if skipping() is still false, then rethrows.
 */
#include "Conv2Other.h"

#include "AutomationError.h"
#include "FixedTexts.h"
#include "Progress.h"
#include "Qukongge.h"
#include "SkippingSteps.h"
#include "SlideText.h"
#include "TitleColours.h"
#include "WordSaving.h"

#include <QDate>
#include <QLocale>

namespace calvenne::writers {

namespace {

constexpr automation::WordColor kRed = 255;
constexpr automation::WordColor kBlue = 16711680;

// Line feeds and vertical tabs are dropped and carriage returns become spaces before shortening.
// For example, "Intro\rPart\v2" becomes "Intro Part2".
QString documentHeading(int slide, const QString &shapeText)
{
    QString heading = slideHeading(slide, shapeText);
    heading.remove(QChar(0x000A));
    heading.remove(QChar(0x000B));
    heading.replace(QChar(0x000D), QChar(u' '));
    return shortenHeading(heading);
}

class Composer {
public:
    // m_path is held by reference, so the caller's string must outlive the Composer.
    Composer(state::ConverterState &state, const QString &path) : m_state(state), m_path(path) {}

    void run()
    {
        // Clearing Titles first keeps positions from an earlier document out of this one's
        // colouring.
        m_state.Titles.clear();
        resetProgress(m_state, *m_state.Status);
        startWordProcessor();
        typeSlides();
        colourTitles(m_state, m_steps, m_path);
        addPageHeaderAndFooter();
        saveAndCloseWordDocument(m_state, m_state, m_steps);
    }

    bool skipping() const { return m_steps.skipping(); }

private:
    void startWordProcessor()
    {
        // Both pointers are nulled before the app is created, so a failed creation leaves none
        // pointing into an earlier instance.
        m_state.WordDoc = nullptr;
        m_state.WordSelection = nullptr;
        m_state.WordApp = m_state.Engines->CreateWordApp();
        m_state.WordApp->SetVisible(false);
        m_state.WordDoc = &m_state.WordApp->DocumentsAdd();
        m_state.WordSelection = &m_state.WordApp->Selection();
    }

    void typeSlides()
    {
        const int slides = slideCount16(m_state.Presentation->SlidesCount());
        for (int i = 1; i <= slides; ++i) {
            m_steps([&] { setSlideProgress(m_state, *m_state.Status, *m_state.Presentation, i); });
            const int shapes = readShapeCount(*m_state.Presentation, m_steps, i);
            for (int j = 1; j <= shapes; ++j) {
                m_steps([&] { m_state.Status->SetStatusText(shapeStatus(m_path, i, j)); });
                // The heading is typed once per slide, just before its first shape's text, so a
                // slide with no shapes gets no heading.
                if (j == 1)
                    typeHeading(i);
                // conv2other checks this point with skipping(): a failure before the first body
                // read abandons the document.
                m_steps.startSkipping();
                const QString body = readShapeText(*m_state.Presentation, m_steps, i, j);
                m_steps([&] {
                    m_state.WordSelection->TypeText(
                        qukongge(*m_state.LineBreakPattern, body + kCrLf));
                });
                // The presentation is asked again on every shape. The closing block follows only
                // the last shape of the last slide, so a shapeless last slide gets none.
                if (isLastShapeOfLastSlide(i, j))
                    typeClosingBlock();
            }
            m_steps([&] { raiseToFloor(m_state, *m_state.Status); });
        }
    }

    bool isLastShapeOfLastSlide(int slide, int shape)
    {
        // last stays false if the read inside m_steps fails, so no closing block is typed.
        bool last = false;
        m_steps([&] {
            last = m_state.Presentation->SlidesCount() == slide
                   && m_state.Presentation->ShapesCount(slide) == shape;
        });
        return last;
    }

    void typeHeading(int slide)
    {
        automation::WordSelection *selection = m_state.WordSelection;
        automation::WordDocument *document = m_state.WordDoc;
        const QString heading =
            documentHeading(slide, readShapeText(*m_state.Presentation, m_steps, slide, 1));
        const int length = int(heading.size());

        m_steps([&] { selection->SetFontBold(true); });
        m_steps([&] { selection->SetFontName(QStringLiteral("Trebuchet MS")); });
        m_steps([&] { selection->SetFontName(QStringLiteral("幼圆")); });
        m_steps([&] { selection->SetFontSize(QStringLiteral("12")); });
        m_steps([&] { selection->TypeText(heading); });
        m_steps([&] { selection->TypeParagraph(); });

        m_steps([&] { m_paragraphs = document->ParagraphsCount(); });
        state::HeadingPositions &titles = m_state.Titles;
        // Stores the count and the count plus one, for example 7 and 8. If the read failed,
        // m_paragraphs keeps the earlier heading's value.
        titles.paragraphs.insert(titles.paragraphs.end(), {m_paragraphs, m_paragraphs + 1});
        m_steps([&] {
            const int c1 = document->CharactersCount();
            const int c2 = document->CharactersCount();
            const int c3 = document->CharactersCount();
            const int c4 = document->CharactersCount();
            // The heading, then the rule line that is typed after it.
            titles.characters.push_back({c1 - length, c2});
            titles.characters.push_back({c3 + 1, c4 + 51});
        });

        // The rule line is typed in the heading's font. Only after it does the selection switch to
        // 宋体, 10 point, not bold, for the body text.
        m_steps([&] { selection->TypeText(ruleLine(u'*') + kCrLf); });
        m_steps([&] { selection->SetFontBold(false); });
        m_steps([&] { selection->SetFontName(QStringLiteral("宋体")); });
        m_steps([&] { selection->SetFontSize(QStringLiteral("10")); });
    }

    void typeClosingBlock()
    {
        automation::WordSelection *selection = m_state.WordSelection;
        automation::WordDocument *document = m_state.WordDoc;
        m_steps([&] { selection->SetFontColor(kRed); });
        m_steps([&] { selection->SetFontName(QStringLiteral("宋体")); });
        m_steps([&] { selection->SetFontSize(QStringLiteral("6.5")); });
        // The closing block is the footer text, then today's date in the system locale's short
        // format, in red 6.5 point.
        m_steps([&] { selection->TypeText(m_state.FooterText); });
        m_steps([&] {
            selection->TypeText(
                QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
        });
        m_steps([&] { selection->TypeParagraph(); });

        // Re-read on each call, so every setter aims one below the current paragraph count, after
        // the TypeParagraph that ends the closing block.
        auto footerParagraph = [&] { return document->ParagraphsCount() - 1; };
        m_steps([&] { document->SetParagraphLineSpacingRule(footerParagraph(), 4); });
        m_steps([&] { document->SetParagraphLineSpacing(footerParagraph(), 8); });
        m_steps([&] { document->SetParagraphBordersEnable(footerParagraph(), true); });
        m_steps([&] { document->SetParagraphBordersOutsideLineStyle(footerParagraph(), 20); });
        m_steps([&] { document->SetParagraphBordersInsideLineStyle(footerParagraph(), 20); });
        m_steps([&] { document->SetParagraphBordersShadow(footerParagraph(), true); });
        m_steps([&] { document->SetParagraphBordersOutsideLineWidth(footerParagraph(), 24); });
    }

    void addPageHeaderAndFooter()
    {
        automation::WordDocument *document = m_state.WordDoc;
        QString baseName;
        // If the read fails, baseName stays empty and the header shows only the text around it.
        m_steps([&] { baseName = m_state.FileSystem->GetBaseName(m_path); });
        int sections = 0;
        m_steps([&] { sections = document->SectionsCount(); });
        for (int s = 1; s <= sections; ++s) {
            // Header and footer both get blue, bold 新宋体. Only the header gets text: the base name
            // between "  -文档：" and " -".
            for (automation::HeaderFooterKind kind :
                 {automation::HeaderFooterKind::Header, automation::HeaderFooterKind::Footer}) {
                m_steps([&] { document->SetHeaderFooterFontColor(s, kind, kBlue); });
                m_steps(
                    [&] { document->SetHeaderFooterFontName(s, kind, QStringLiteral("新宋体")); });
                m_steps([&] { document->SetHeaderFooterFontBold(s, kind, true); });
                if (kind == automation::HeaderFooterKind::Header) {
                    m_steps([&] {
                        document->SetHeaderFooterText(
                            s, kind, QStringLiteral("  -文档：") + baseName + QStringLiteral(" -"));
                    });
                }
            }
            // Page numbers are added per section, after that section's header and footer are
            // formatted.
            m_steps([&] { document->AddPageNumbers(s, 1); });
        }
    }

    state::ConverterState &m_state;
    const QString &m_path;
    SkippingSteps m_steps;
    // The last paragraph count read for a heading; a failed read keeps it.
    int m_paragraphs = 0;
};

} // namespace

void conv2other(state::ConverterState &state, const QString &path)
{
    Composer composer(state, path);
    try {
        composer.run();
    } catch (const automation::AutomationError &) {
        // Before the first shape's body every failure ends the writer; no
        // word-processor instance is left behind for it.
        if (!composer.skipping())
            abandonWordDocument(state);
        // Rethrows the same exception, so the driver sees the original error.
        throw;
    }
}

} // namespace calvenne::writers
