#pragma once

#include "DocumentTree.h"

#include <QString>

#include <vector>

namespace calvenne::wordprocessor {

// The whole text of a .doc as one stream of character positions (CPs): the
// main document, then the header document with its stories, then the one
// paragraph mark that closes the file. Every character position belongs to
// exactly one character run and one paragraph, as the formatted disk pages
// require.
struct DocCharRun {
    int start; // first CP; the run ends where the next one starts
    CharFormat format;
    bool special; // a field character, which readers only take as one with fSpec set
};

struct DocParagraphEnd {
    int end; // the CP just after the paragraph's mark
    ParagraphFormat format;
};

// A field character of the header document, at a CP counted from the start
// of the header document.
struct DocFieldMark {
    int cp;
    char16_t character; // 0x13 begin, 0x14 separator, 0x15 end
};

struct DocTextLayout {
    // Stories of the header document: the six footnote and endnote
    // separators, then the even header, odd (primary) header, even footer,
    // odd footer, first-page header and first-page footer of the section.
    static constexpr int kHeaderStoryCount = 12;
    static constexpr int kPrimaryHeaderStory = 7;
    static constexpr int kPrimaryFooterStory = 9;

    QString text;
    std::vector<DocCharRun> runs;
    std::vector<DocParagraphEnd> paragraphs;
    int ccpText = 0;
    int ccpHdd = 0; // 0 when the document has neither header nor footer
    // HeaderStoryCount story starts, then the end of the last story, then
    // ccpHdd: the layout of the header document's PLC.
    std::vector<int> headerStoryCps;
    std::vector<DocFieldMark> headerFields;

    static DocTextLayout build(const DocumentTree &tree);
};

} // namespace calvenne::wordprocessor
