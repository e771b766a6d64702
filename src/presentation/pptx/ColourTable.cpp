/*
 * Hands out deck colour references for DrawingML colours. Fixed colours become RGB at once. Scheme
 * colours are interned in m_waiting under a byte key of their scheme and modifiers, so equal
 * colours share one index. resolve later turns such an index into RGB under a sheet's theme and
 * map, and withPlaceholder rebuilds a style entry around a caller's colour.
 */
#include "ColourTable.h"

#include <QDataStream>
#include <QIODevice>

namespace calvenne::pptx {

namespace {

QByteArray keyOf(const DrawingColour &colour)
{
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << colour.scheme;
    for (const ColourModifier &modifier : colour.modifiers)
        out << int(modifier.kind) << modifier.value;
    return key;
}

ColourTable::Use known(const Rgba &colour)
{
    return {deck::ColourRef::fromRgb(colour.rgb()), colour.a};
}

} // namespace

ColourTable::Use ColourTable::use(const DrawingColour &colour)
{
    if (colour.value)
        return known(applyModifiers(*colour.value, colour.modifiers));
    const QByteArray key = keyOf(colour);
    auto found = m_indexByKey.constFind(key);
    if (found == m_indexByKey.constEnd()) {
        found = m_indexByKey.insert(key, int(m_waiting.size()));
        m_waiting.push_back(colour);
    }
    // Alpha is 1 here because the waiting colour's own modifiers set its alpha when it is
    // resolved.
    return {deck::ColourRef::fromScheme(found.value()), 1.0};
}

ColourTable::Use ColourTable::withPlaceholder(const deck::ColourRef &styleColour,
                                              const DrawingColour &placeholder)
{
    if (!isWaiting(styleColour))
        return {styleColour, 1.0};
    const DrawingColour &style = m_waiting.at(std::size_t(styleColour.scheme));
    if (style.scheme != kPlaceholderColour)
        return {styleColour, 1.0};
    DrawingColour combined = placeholder;
    // The placeholder's own modifiers stay first and the style's are applied after them; the
    // result is then interned like any other colour.
    combined.modifiers.insert(combined.modifiers.end(), style.modifiers.begin(),
                              style.modifiers.end());
    return use(combined);
}

Rgba ColourTable::resolve(const deck::ColourRef &ref, const ThemeColourSet &theme,
                          const ColourMap &map) const
{
    // Fixed references, and indices outside the table, give back the stored RGB value unchanged.
    if (!isWaiting(ref) || ref.scheme < 0 || std::size_t(ref.scheme) >= m_waiting.size())
        return Rgba::fromRgb(ref.rgb);
    const DrawingColour &colour = m_waiting[std::size_t(ref.scheme)];
    quint32 rgb = 0; // a placeholder colour no style filled in is black
    if (colour.scheme >= 0 && colour.scheme < kDirectSlotBase)
        rgb = theme[std::size_t(map[std::size_t(colour.scheme)])];
    else if (colour.scheme >= kDirectSlotBase && colour.scheme < kPlaceholderColour)
        rgb = theme[std::size_t(colour.scheme - kDirectSlotBase)];
    return applyModifiers(Rgba::fromRgb(rgb), colour.modifiers);
}

} // namespace calvenne::pptx
