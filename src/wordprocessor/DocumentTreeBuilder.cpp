/*
 * Turns the model's flat text and font runs into body paragraph nodes. Each header or footer text
 * is split into paragraphs in its one font, with a page-number paragraph added when asked.
 * appendInlines is the shared step: it cuts text into text, tab and line-break nodes, drops
 * controls, replaces broken surrogates and merges text into a preceding text node of the same
 * font. fontNames later reads the finished tree.
 */
#include "DocumentTreeBuilder.h"

#include <algorithm>

namespace calvenne::wordprocessor {

namespace {

// Characters that no saved format can hold as text: C0 controls other than
// the ones the tree has nodes for, the non-characters U+FFFE/U+FFFF and
// unpaired surrogates. Controls are dropped; a broken surrogate becomes the
// replacement character so the reader sees that something was there.
bool isDropped(char16_t c)
{
    // Tab and U+000B never reach this test because appendInlines turns them into nodes first, and
    // paragraph marks are cut out before the text arrives here.
    return (c < 0x20) || c == 0xFFFE || c == 0xFFFF;
}

// Appends `text` as text, tab and line-break nodes to `paragraph`.
void appendInlines(ParagraphNode &paragraph, QStringView text, const CharFormat &format)
{
    QString pending;
    const auto flush = [&] {
        if (pending.isEmpty())
            return;
        InlineNode *last = paragraph.inlines.empty() ? nullptr : &paragraph.inlines.back();
        // Joining with the previous node keeps one text node per stretch of one font. For example,
        // a, tab, b gives Text a, Tab, Text b, while calls with ab and then c in one font give a
        // single node abc.
        if (last && last->kind == InlineKind::Text && last->format == format)
            last->text += pending;
        else
            paragraph.inlines.push_back({InlineKind::Text, pending, format});
        pending.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\t' || c == 0x000B) {
            flush();
            paragraph.inlines.push_back(
                {c == u'\t' ? InlineKind::Tab : InlineKind::LineBreak, {}, format});
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size()
                   && text[i + 1].isLowSurrogate()) {
            // A high surrogate followed by a low one is kept as a pair. Either half on its own
            // falls through to the replacement branch.
            pending += text[i];
            pending += text[++i];
        } else if (QChar::isSurrogate(c)) {
            pending += QChar(QChar::ReplacementCharacter);
        } else if (!isDropped(c)) {
            pending += QChar(c);
        }
    }
    flush();
}

} // namespace

std::vector<QString> DocumentTree::fontNames() const
{
    // The default font always comes first, even if nothing uses it. The linear search keeps
    // first-use order across header, then footer, then body.
    std::vector<QString> names{defaultFormat.fontName};
    const auto add = [&](const CharFormat &format) {
        if (std::find(names.begin(), names.end(), format.fontName) == names.end())
            names.push_back(format.fontName);
    };
    for (const StoryNode *story : {&header, &footer, &body}) {
        for (const ParagraphNode &paragraph : story->paragraphs) {
            add(paragraph.markFormat);
            for (const InlineNode &node : paragraph.inlines)
                add(node.format);
        }
    }
    return names;
}

DocumentTree DocumentTreeBuilder::build(const DocumentModel &model)
{
    DocumentTree tree;
    const QString &text = model.bodyText();
    const auto &runs = model.runs();
    const CharFormatTable &formats = model.formats();

    tree.body.paragraphs.reserve(static_cast<size_t>(model.paragraphCount()));
    qsizetype paragraphIndex = 0;
    ParagraphNode current{model.paragraphFormat(0), {}, {}};

    // Walk run by run; inside a run, cut at each paragraph mark.
    for (auto run = runs.begin(); run != runs.end(); ++run) {
        const qsizetype end = std::next(run) == runs.end() ? text.size() : std::next(run)->first;
        const CharFormat &format = formats.at(run->second);
        qsizetype start = run->first;
        while (start < end) {
            const qsizetype mark =
                QStringView(text).sliced(start, end - start).indexOf(DocumentModel::kParagraphMark);
            const qsizetype stop = mark < 0 ? end : start + mark;
            appendInlines(current, QStringView(text).sliced(start, stop - start), format);
            // Take text a, b, CR, c with runs {0:A, 3:B}. Run A emits ab, closes a paragraph whose
            // mark is A and moves start to 3, which ends the run. Run B emits c, which stays open
            // until the final mark closes it.
            if (stop == end)
                break;
            current.markFormat = format;
            tree.body.paragraphs.push_back(std::move(current));
            // The model stores one paragraph format per mark plus one for the final mark, so
            // counting marks here stays inside its vector.
            current = ParagraphNode{model.paragraphFormat(++paragraphIndex), {}, {}};
            start = stop + 1;
        }
    }
    // With no text there are no runs, and this yields the single empty paragraph carrying the
    // final mark's font.
    current.markFormat = formats.at(model.finalMarkFormat());
    tree.body.paragraphs.push_back(std::move(current));

    tree.header = buildStory(model.header());
    tree.footer = buildStory(model.footer());
    return tree;
}

StoryNode DocumentTreeBuilder::buildStory(const HeaderFooterStory &story)
{
    StoryNode node;
    if (!story.text.isEmpty()) {
        // A range's text can hold paragraph marks of its own.
        QString text = story.text;
        // CR LF is replaced first and then any lone LF, so every line ending splits once. Text
        // ending in a line ending gives a trailing empty paragraph.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
        text.replace(u'\n', u'\r');
        for (const QStringView line : QStringView(text).split(u'\r')) {
            ParagraphNode paragraph{{}, {}, story.format};
            appendInlines(paragraph, line, story.format);
            node.paragraphs.push_back(std::move(paragraph));
        }
    }
    // The page number always gets a paragraph of its own after the text, with default paragraph
    // formatting except for the requested alignment.
    if (story.pageNumberAlignment) {
        ParagraphNode paragraph{{}, {}, story.format};
        paragraph.format.alignment = *story.pageNumberAlignment;
        paragraph.inlines.push_back({InlineKind::PageNumber, {}, story.format});
        node.paragraphs.push_back(std::move(paragraph));
    }
    return node;
}

} // namespace calvenne::wordprocessor
