#pragma once

#include "DeckModel.h"

#include <QHashFunctions>
#include <QSizeF>
#include <QString>

#include <unordered_map>
#include <vector>

namespace calvenne::render {

// The named quantities of an outline definition worked out for one shape
// size: the built-in names (w, h, hc, vc, ss, wd2, cd4, ...), then the
// adjust values, then the guides, each a formula over the names defined
// before it ("*/ w adj 100000"). Angles are in 60000ths of a degree.
//
// Whatever a file holds, every value is a finite number: a name never
// defined and a formula that cannot be read are 0, and so is anything that
// divides by zero or leaves the numbers.
class GuideValues {
public:
    explicit GuideValues(const QSizeF &size);

    // The adjust values of the definition, each replaced by the shape's own
    // of the same name, then the guides.
    void defineAll(const deck::ShapeDefinition &definition,
                   const std::vector<deck::GeometryGuide> &adjust);
    // Evaluates a formula and keeps its value under the name.
    void define(const deck::GeometryGuide &guide);

    // A name's value, or the number an argument gives as it stands.
    double value(QStringView argument) const;
    double evaluate(QStringView formula) const;

    // Names are looked up as they stand in a formula, without a copy.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(QStringView name) const noexcept { return qHash(name); }
    };
    struct NameEqual {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
    };

private:
    double m_width;
    double m_height;
    std::unordered_map<QString, double, NameHash, NameEqual> m_values;
};

} // namespace calvenne::render
