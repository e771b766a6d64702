#include "GuideValues.h"

#include <QtMath>

#include <array>
#include <cmath>

namespace calvenne {

namespace {

constexpr double kDegree = 60000;   // angles count 60000ths of a degree

double radians(double angle)
{
    return qDegreesToRadians(angle / kDegree);
}

double angleOf(double radians)
{
    return qRadiansToDegrees(radians) * kDegree;
}

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0;
}

double quotient(double dividend, double divisor)
{
    return divisor != 0 ? dividend / divisor : 0;
}

} // namespace

GuideValues::GuideValues(const QSizeF &size)
{
    const double w = finiteOrZero(size.width());
    const double h = finiteOrZero(size.height());
    const double ss = std::min(w, h);
    m_values = {
        {QStringLiteral("w"), w}, {QStringLiteral("h"), h},
        {QStringLiteral("l"), 0}, {QStringLiteral("t"), 0},
        {QStringLiteral("r"), w}, {QStringLiteral("b"), h},
        {QStringLiteral("hc"), w / 2}, {QStringLiteral("vc"), h / 2},
        {QStringLiteral("ss"), ss}, {QStringLiteral("ls"), std::max(w, h)},
        {QStringLiteral("cd2"), 180 * kDegree}, {QStringLiteral("cd4"), 90 * kDegree},
        {QStringLiteral("cd8"), 45 * kDegree}, {QStringLiteral("3cd4"), 270 * kDegree},
        {QStringLiteral("3cd8"), 135 * kDegree}, {QStringLiteral("5cd8"), 225 * kDegree},
        {QStringLiteral("7cd8"), 315 * kDegree},
    };
    for (const int d : {2, 3, 4, 5, 6, 8, 10, 12, 32}) {
        m_values.insert(QStringLiteral("wd%1").arg(d), w / d);
        m_values.insert(QStringLiteral("hd%1").arg(d), h / d);
    }
    for (const int d : {2, 4, 6, 8, 16, 32})
        m_values.insert(QStringLiteral("ssd%1").arg(d), ss / d);
}

void GuideValues::defineAll(const ShapeDefinition &definition,
                            const std::vector<GeometryGuide> &adjust)
{
    for (const GeometryGuide &guide : definition.adjustValues)
        define(guide);
    for (const GeometryGuide &guide : adjust)
        define(guide);
    for (const GeometryGuide &guide : definition.guides)
        define(guide);
}

void GuideValues::define(const GeometryGuide &guide)
{
    m_values.insert(guide.name, evaluate(guide.formula));
}

double GuideValues::value(QStringView argument) const
{
    const auto found = m_values.constFind(argument.toString());
    if (found != m_values.constEnd())
        return *found;
    bool ok = false;
    const double number = argument.toDouble(&ok);
    return ok ? finiteOrZero(number) : 0;
}

double GuideValues::evaluate(QStringView formula) const
{
    std::array<QStringView, 4> words{};
    std::size_t count = 0;
    for (const QStringView word : formula.tokenize(u' ', Qt::SkipEmptyParts)) {
        if (count == words.size())
            break;
        words[count++] = word;
    }
    if (count == 0)
        return 0;
    const QStringView op = words[0];
    const double x = value(words[1]);
    const double y = value(words[2]);
    const double z = value(words[3]);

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
    return finiteOrZero(result);
}

} // namespace calvenne
