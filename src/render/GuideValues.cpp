/*
 * Evaluates the guide formulas of a shape definition for one shape size, keeping each result by
 * name. defineAll fills the table in order, so each formula sees the built-in names and whatever
 * was defined before it. value resolves an argument against that table, then the fixed built-ins,
 * then as a plain number. evaluate splits a formula into an operator and up to three arguments and
 * applies it. Non-finite results and zero divisors become 0 at each step, so every stored value is
 * finite.
 */
#include "GuideValues.h"

#include <QtMath>

#include <array>
#include <cmath>

namespace calvenne::render {

namespace {

constexpr double kDegree = 60000; // angles count 60000ths of a degree

// Converts a formula angle to radians: 5400000 is 90 degrees, π/2.
double radians(double angle)
{
    return qDegreesToRadians(angle / kDegree);
}

// The reverse of radians: π/4 gives 2700000.
double angleOf(double radians)
{
    return qRadiansToDegrees(radians) * kDegree;
}

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0;
}

// Division where a zero divisor yields 0 instead of an infinity or NaN.
double quotient(double dividend, double divisor)
{
    return divisor != 0 ? dividend / divisor : 0;
}

// The built-in names: a constant, or the width, height, shorter or longer
// side over a divisor.
struct BuiltIn {
    // Base says what amount works on: Constant returns amount itself, the others divide a side by
    // it, and every divisor in the table is at least 1.
    enum Base { Constant, Width, Height, ShortSide, LongSide };
    Base base;
    double amount; // the constant, or the divisor
};

using BuiltIns =
    std::unordered_map<QString, BuiltIn, GuideValues::NameHash, GuideValues::NameEqual>;

BuiltIns makeBuiltIns()
{
    BuiltIns names = {
        {QStringLiteral("w"), {BuiltIn::Width, 1}},
        {QStringLiteral("h"), {BuiltIn::Height, 1}},
        {QStringLiteral("l"), {BuiltIn::Constant, 0}},
        {QStringLiteral("t"), {BuiltIn::Constant, 0}},
        {QStringLiteral("r"), {BuiltIn::Width, 1}},
        {QStringLiteral("b"), {BuiltIn::Height, 1}},
        {QStringLiteral("hc"), {BuiltIn::Width, 2}},
        {QStringLiteral("vc"), {BuiltIn::Height, 2}},
        {QStringLiteral("ss"), {BuiltIn::ShortSide, 1}},
        {QStringLiteral("ls"), {BuiltIn::LongSide, 1}},
        {QStringLiteral("cd2"), {BuiltIn::Constant, 180 * kDegree}},
        {QStringLiteral("cd4"), {BuiltIn::Constant, 90 * kDegree}},
        {QStringLiteral("cd8"), {BuiltIn::Constant, 45 * kDegree}},
        {QStringLiteral("3cd4"), {BuiltIn::Constant, 270 * kDegree}},
        {QStringLiteral("3cd8"), {BuiltIn::Constant, 135 * kDegree}},
        {QStringLiteral("5cd8"), {BuiltIn::Constant, 225 * kDegree}},
        {QStringLiteral("7cd8"), {BuiltIn::Constant, 315 * kDegree}},
    };
    // Each wd and hd name divides the width or height by its number, so with a width of 200, wd8
    // is 25; each ssd name divides the shorter side.
    for (const int d : {2, 3, 4, 5, 6, 8, 10, 12, 32}) {
        names.insert({QStringLiteral("wd%1").arg(d), {BuiltIn::Width, double(d)}});
        names.insert({QStringLiteral("hd%1").arg(d), {BuiltIn::Height, double(d)}});
    }
    for (const int d : {2, 4, 6, 8, 16, 32})
        names.insert({QStringLiteral("ssd%1").arg(d), {BuiltIn::ShortSide, double(d)}});
    return names;
}

const BuiltIns &builtIns()
{
    // Built once, on the first call, and shared by every GuideValues.
    static const BuiltIns names = makeBuiltIns();
    return names;
}

} // namespace

// A NaN or infinite size becomes 0, so the built-ins derived from it stay finite.
GuideValues::GuideValues(const QSizeF &size)
    : m_width(finiteOrZero(size.width())), m_height(finiteOrZero(size.height()))
{
}

void GuideValues::defineAll(const deck::ShapeDefinition &definition,
                            const std::vector<deck::GeometryGuide> &adjust)
{
    // Reserves for the most names the three lists can add; repeated names just leave room unused.
    m_values.reserve(definition.adjustValues.size() + adjust.size() + definition.guides.size());
    // Order matters: the shape's own adjust values replace the definition's defaults of the same
    // name, and only then are the guides evaluated, so they see the replacements.
    for (const deck::GeometryGuide &guide : definition.adjustValues)
        define(guide);
    for (const deck::GeometryGuide &guide : adjust)
        define(guide);
    for (const deck::GeometryGuide &guide : definition.guides)
        define(guide);
}

void GuideValues::define(const deck::GeometryGuide &guide)
{
    // insert_or_assign lets a later definition of a name replace an earlier one; the formula sees
    // only the names defined so far, so a name defined after it is read as a built-in, a number or
    // 0.
    m_values.insert_or_assign(guide.name, evaluate(guide.formula));
}

double GuideValues::value(QStringView argument) const
{
    // A guide may take a built-in name; from then on it stands for the guide.
    const auto defined = m_values.find(argument);
    if (defined != m_values.end())
        return defined->second;
    const auto builtIn = builtIns().find(argument);
    if (builtIn != builtIns().end()) {
        const BuiltIn &name = builtIn->second;
        switch (name.base) {
        case BuiltIn::Constant: return name.amount;
        case BuiltIn::Width: return m_width / name.amount;
        case BuiltIn::Height: return m_height / name.amount;
        // With a 200×100 shape, ss is 100 and ls 200.
        case BuiltIn::ShortSide: return std::min(m_width, m_height) / name.amount;
        case BuiltIn::LongSide: return std::max(m_width, m_height) / name.amount;
        }
    }
    // Anything else is read as a number; text that is not one, such as a misspelt name, gives 0.
    bool ok = false;
    const double number = argument.toDouble(&ok);
    return ok ? finiteOrZero(number) : 0;
}

double GuideValues::evaluate(QStringView formula) const
{
    // Holds the operator and at most three arguments; words past the fourth are ignored, and
    // missing arguments stay empty views.
    std::array<QStringView, 4> words{};
    std::size_t count = 0;
    for (const QStringView word : formula.tokenize(u' ', Qt::SkipEmptyParts)) {
        if (count == words.size())
            break;
        words[count++] = word;
    }
    // A blank formula defines its name as 0.
    if (count == 0)
        return 0;
    const QStringView op = words[0];
    const double x = value(words[1]);
    const double y = value(words[2]);
    const double z = value(words[3]);

    // An operator not listed leaves result at 0.
    double result = 0;
    if (op == u"val")
        result = x;
    else if (op == u"*/")
        result = quotient(x * y, z);
    else if (op == u"+-")
        result = x + y - z;
    else if (op == u"+/")
        result = quotient(x + y, z);
    else if (op == u"?:")
        result = x > 0 ? y : z;
    else if (op == u"abs")
        result = std::abs(x);
    else if (op == u"at2")
        result = angleOf(std::atan2(y, x));
    else if (op == u"cat2")
        result = x * std::cos(std::atan2(z, y));
    else if (op == u"sat2")
        result = x * std::sin(std::atan2(z, y));
    else if (op == u"cos")
        result = x * std::cos(radians(y));
    else if (op == u"sin")
        result = x * std::sin(radians(y));
    else if (op == u"tan")
        result = x * std::tan(radians(y));
    else if (op == u"max")
        result = std::max(x, y);
    else if (op == u"min")
        result = std::min(x, y);
    else if (op == u"mod")
        result = std::sqrt(x * x + y * y + z * z);
    else if (op == u"pin")
        result = y < x ? x : (y > z ? z : y);
    else if (op == u"sqrt")
        result = x > 0 ? std::sqrt(x) : 0;
    // An infinite or NaN result, for example from an overflowing product, becomes 0 here.
    return finiteOrZero(result);
}

} // namespace calvenne::render
