#pragma once

#include "DeckModel.h"

#include <QStringView>

namespace calvenne::deck {

// How much of one text frame a deck keeps (DeckLimits), measured as a reader
// builds the frame: the reader stops reading a frame's content once the
// frame goes beyond the bounds, so that a crafted frame costs no more to
// read than to keep, and DeckBuilder cuts it where it went beyond them.
//
// A frame's size is its text as the object model reports it (a paragraph
// end or a line break is one character) with every run counted as one at
// least: each run is kept, and laid out, with its formatting, text or not.
class TextFrameMeasure {
public:
    // A paragraph begins; its line breaks are counted from none.
    void addParagraph();
    // A run of the paragraph begun last.
    void addRun(QStringView text);
    // The characters a run may yet bring that matter: one more than the
    // frame keeps, so that the measure sees the frame go beyond it.
    qsizetype charactersLeft() const;
    // Whether the frame so far goes beyond the bounds: nothing after it is kept.
    bool frameFull() const;
    // Whether the paragraph begun last does: nothing after it in the
    // paragraph is kept.
    bool paragraphFull() const;

private:
    qsizetype m_size = 0;
    qsizetype m_lineBreaks = 0;
};

struct TextFrameCut {
    bool frame = false;      // the frame ends early
    bool lineBreaks = false; // a paragraph ends early, at a line break
};

// Cuts `text` where it goes beyond the bounds of one text frame: the frame
// ends in the run that reaches its size, a paragraph at its first line
// break beyond their number. Every paragraph kept keeps a run.
TextFrameCut cutTextFrame(TextBody &text);

} // namespace calvenne::deck
