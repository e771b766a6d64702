#pragma once

#include "DeckModel.h"

namespace calvenne::deck {

// Every bound that keeps a crafted file from multiplying work or filling
// memory, in one place, so that the readers agree on them. Each is far
// beyond what a presentation program writes.
struct DeckLimits {
    static constexpr qsizetype kMaxSlides = 32767; // the object model counts in 16 bits
    // Slides a .pptx lists again, each kept as a copy of the first. A slide
    // is listed once in what a presentation program writes; a list naming
    // one slide thousands of times makes a few kilobytes draw and write as
    // many pictures as a deck of megabytes.
    static constexpr qsizetype kMaxSlideCopies = 1024;
    static constexpr qsizetype kMaxShapes = 1'000'000; // per deck, copies of a slide included
    // Of text per deck. Drawing takes about 5 microseconds a character
    // (laid out whether it shows or not), so a deck of text frames at their
    // bound draws in 40 s at this one. The corpus's largest deck holds 61,401.
    static constexpr qsizetype kMaxCharacters = 8 << 20;
    // Paragraphs and runs per deck, copies of a slide included: each is
    // kept with its formatting, so even empty ones cost memory, about 500
    // bytes a paragraph with its run; a million stay near 250 MB. No deck
    // of the corpus holds 5,000.
    static constexpr qsizetype kMaxTextPieces = 1'000'000;
    static constexpr int kMaxGroupDepth = 32; // deeper groups keep no members
    static constexpr qsizetype kMaxPictureBytes = qsizetype(512) << 20; // per deck
    static constexpr qsizetype kMaxMetafileBytes = 64 << 20;            // one metafile, unpacked
    static constexpr qint64 kMaxPicturePixels = 40'000'000;             // per decoded picture
    // One outline definition (a shape's own geometry): its adjust values and
    // guides together, its paths, and the steps of all its paths.
    static constexpr qsizetype kMaxOutlineGuides = 4096;
    static constexpr qsizetype kMaxOutlinePaths = 1024;
    static constexpr qsizetype kMaxOutlineCommands = 1 << 18;
    // One text frame: its characters, a paragraph end or line break one
    // each, and every run one at least (TextFrameBounds); what goes beyond
    // is cut, not refused. Drawing costs about 8 microseconds and 40 bytes a
    // character, keeping up to 250 bytes a run or paragraph, so a frame at
    // the bound takes about a second and 30 MB. The corpus's largest frame
    // holds under 2,000 characters, its largest paragraph 1,201.
    static constexpr qsizetype kMaxTextFrameSize = 1 << 17;
    // Line breaks of one paragraph, which is cut at the first beyond them.
    // DrawingML keeps each as a run of its own, and each starts a line to
    // lay out. The corpus's most is 21.
    static constexpr qsizetype kMaxLineBreaks = 4096;
    // The XML of a .pptx part: attributes of one element (namespace
    // declarations included) and namespace declarations in force at once.
    // QXmlStreamReader compares each attribute with every one before it in
    // its element and looks each prefix up through the declarations in
    // force, so without these its time grows with their square; at them it
    // reads a part at half its usual pace or better. The corpus's most are
    // 18 attributes and 8 declarations in force.
    static constexpr qsizetype kMaxXmlAttributes = 256;
    static constexpr qsizetype kMaxXmlNamespaces = 128;
};

// What both readers fill the deck model through. It counts what the readers
// add against DeckLimits and throws AutomationError once a deck goes beyond
// them; a group too deep to read is the only thing it lets through, as a
// group without members.
class DeckBuilder {
public:
    DeckModel &deck() { return m_deck; }

    // Counts a shape before it is read; throws when the deck has too many.
    void countShape();
    // Counts the characters of a text before it is kept.
    void countCharacters(qsizetype characters);
    // Cuts a text frame to the bounds of one (cutTextFrame), then counts
    // its characters, paragraphs and runs.
    void keepText(TextBody &text);
    // Counts shapes kept once more, as copies of shapes read before (a
    // master's shapes under each of its layouts), their paragraphs and runs
    // with them; their characters are shared, not copied.
    void countCopies(const std::vector<ShapeModel> &shapes);
    // Whether the members of a group at `depth` (the slide's shapes are at
    // 0) are read.
    static bool readsMembersAt(int depth) { return depth <= DeckLimits::kMaxGroupDepth; }

    // Keeps a picture and gives its index; -1 once the pictures of the deck
    // would go beyond their bound (the shapes that show it then show none).
    int addPicture(PictureData picture);
    // How many bytes of pictures the deck may still keep.
    qsizetype pictureBytesLeft() const { return DeckLimits::kMaxPictureBytes - m_pictureBytes; }
    // Keeps a master and gives its index.
    int addMaster(MasterModel master);

    // Appends a slide. A slide the file lists again is appended as a copy of
    // the first, counted again, so that a list naming one slide over and
    // over is bounded like any other.
    void addSlide(SlideModel slide);
    void addCopyOfSlide(qsizetype index);

    // The deck; a note on standard error tells what text was cut.
    DeckModel take();

private:
    void countPieces(qsizetype pieces);
    void countText(const TextBody &text);

    DeckModel m_deck;
    qsizetype m_shapes = 0;
    qsizetype m_characters = 0;
    qsizetype m_textPieces = 0;
    qsizetype m_pictureBytes = 0;
    qsizetype m_slideCopies = 0;
    qsizetype m_framesCut = 0;
    qsizetype m_paragraphsCut = 0;
};

} // namespace calvenne::deck
