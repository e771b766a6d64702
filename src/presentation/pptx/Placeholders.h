#pragma once

#include "DeckModel.h"
#include "ShapePropsParser.h"
#include "TextPropsParser.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace calvenne::pptx {

// A placeholder of a layout or master as the placeholders that inherit
// from it see it: where it stands and how it looks, its text frame, and
// its text levels with everything below them (other placeholders, text
// styles, defaults) already taken in.
struct PlaceholderInfo {
    QString type; // "title", "body", "dt", ...; "obj" when not given
    std::optional<qint64> index;
    ShapeProps shape;
    BodyProps body;
    deck::ListStyle levels;                             // indents as the file keeps them
    std::shared_ptr<const deck::ListStyle> modelLevels; // the same for the model
};

// The master text style a placeholder's text builds on.
enum class TextClass { Title, Body, Other };
TextClass textClassOf(const QString &placeholderType);
// The type of the master's placeholder that one of `type` inherits from.
QString masterTypeOf(const QString &placeholderType);

// The placeholders of one layout or master.
class PlaceholderSet {
public:
    void add(PlaceholderInfo placeholder);
    // A layout's placeholder for a slide's: the same index, else the
    // same type.
    const PlaceholderInfo *forSlide(const QString &type, std::optional<qint64> index) const;
    // A master's placeholder for a layout's or slide's.
    const PlaceholderInfo *forType(const QString &type) const;

private:
    std::vector<PlaceholderInfo> m_placeholders;
};

} // namespace calvenne::pptx
