#pragma once

#include <vector>

namespace calvenne::state {

// A run of character positions of a document, first to last.
struct CharacterRange {
    int first = 0;
    int last = 0;
    friend bool operator==(const CharacterRange &, const CharacterRange &) = default;
};

// Where the headings of a document under composition stand, recorded as
// they are typed, for colouring once the text is complete.
struct HeadingPositions {
    // The paragraph numbers of every heading and of the rule line under it.
    std::vector<int> paragraphs;
    // Per heading: the heading's range, then its rule line's.
    std::vector<CharacterRange> characters;

    void clear()
    {
        paragraphs.clear();
        characters.clear();
    }
};

} // namespace calvenne::state
