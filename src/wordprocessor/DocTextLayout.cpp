#include "DocTextLayout.h"

namespace calvenne::wordprocessor {

namespace {

constexpr char16_t kParagraphMark = u'\r';
constexpr char16_t kFieldBegin = 0x13;
constexpr char16_t kFieldSeparator = 0x14;
constexpr char16_t kFieldEnd = 0x15;

class LayoutBuilder {
public:
    DocTextLayout layout;

    void appendStory(const StoryNode &story)
    {
        for (const ParagraphNode &paragraph : story.paragraphs)
            appendParagraph(paragraph);
    }

    // A paragraph holding only its mark, as the guards between header
    // stories and the file's closing mark are.
    void appendMark(const CharFormat &format)
    {
        append(QString(kParagraphMark), format);
        layout.paragraphs.push_back({size(), ParagraphFormat{}});
    }

    int size() const { return static_cast<int>(layout.text.size()); }

private:
    void appendParagraph(const ParagraphNode &paragraph)
    {
        for (const InlineNode &node : paragraph.inlines) {
            switch (node.kind) {
            case InlineKind::Text: append(node.text, node.format); break;
            case InlineKind::Tab: append(QStringLiteral("\t"), node.format); break;
            case InlineKind::LineBreak: append(QString(QChar(0x000B)), node.format); break;
            case InlineKind::PageNumber: appendPageField(node.format); break;
            }
        }
        append(QString(kParagraphMark), paragraph.markFormat);
        layout.paragraphs.push_back({size(), paragraph.format});
    }

    // The field shows "1" until a reader updates it, as a freshly inserted
    // page number does.
    void appendPageField(const CharFormat &format)
    {
        appendFieldMark(kFieldBegin, format);
        append(QStringLiteral(" PAGE "), format);
        appendFieldMark(kFieldSeparator, format);
        append(QStringLiteral("1"), format);
        appendFieldMark(kFieldEnd, format);
    }

    void appendFieldMark(char16_t character, const CharFormat &format)
    {
        layout.headerFields.push_back({size() - layout.ccpText, character});
        append(QString(QChar(character)), format, true);
    }

    void append(const QString &text, const CharFormat &format, bool special = false)
    {
        if (text.isEmpty())
            return;
        const bool sameRun = !layout.runs.empty() && layout.runs.back().format == format
                             && layout.runs.back().special == special;
        if (!sameRun)
            layout.runs.push_back({size(), format, special});
        layout.text += text;
    }
};

} // namespace

DocTextLayout DocTextLayout::build(const DocumentTree &tree)
{
    LayoutBuilder builder;
    builder.appendStory(tree.body);
    builder.layout.ccpText = builder.size();

    if (!tree.header.isEmpty() || !tree.footer.isEmpty()) {
        // Each non-empty story ends in a guard mark of its own; an empty
        // story is one whose start equals the next story's start.
        auto &cps = builder.layout.headerStoryCps;
        for (int story = 0; story < kHeaderStoryCount; ++story) {
            cps.push_back(builder.size() - builder.layout.ccpText);
            const StoryNode *node = story == kPrimaryHeaderStory   ? &tree.header
                                    : story == kPrimaryFooterStory ? &tree.footer
                                                                   : nullptr;
            if (node && !node->isEmpty()) {
                builder.appendStory(*node);
                builder.appendMark(node->paragraphs.back().markFormat);
            }
        }
        // The header document ends in one more mark after its last story.
        cps.push_back(builder.size() - builder.layout.ccpText);
        builder.appendMark(tree.defaultFormat);
        builder.layout.ccpHdd = builder.size() - builder.layout.ccpText;
        cps.push_back(builder.layout.ccpHdd);
        // The file closes with a mark after every document part.
        builder.appendMark(tree.defaultFormat);
    }
    return std::move(builder.layout);
}

} // namespace calvenne::wordprocessor
