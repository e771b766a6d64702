/*
 * Maps placeholder types to the master text class and master placeholder type they inherit from.
 * PlaceholderSet keeps one layout's or master's placeholders in insertion order, capped at
 * kMaxPlaceholders, and looks them up by index and then by type, with the first match winning.
 */
#include "Placeholders.h"

namespace calvenne::pptx {

namespace {

// A layout or master has a few placeholders; more are kept for nothing.
constexpr std::size_t kMaxPlaceholders = 256;

bool isTitle(const QString &type)
{
    return type == u"title" || type == u"ctrTitle";
}

bool keepsOwnType(const QString &type)
{
    return type == u"dt" || type == u"ftr" || type == u"sldNum" || type == u"hdr";
}

} // namespace

// "ctrTitle" gives Title, "ftr" gives Other, and "subTitle" or "obj" gives Body.
TextClass textClassOf(const QString &type)
{
    if (isTitle(type))
        return TextClass::Title;
    if (keepsOwnType(type))
        return TextClass::Other;
    return TextClass::Body;
}

QString masterTypeOf(const QString &type)
{
    // "ctrTitle" gives "title", "sldNum" stays "sldNum", and "subTitle" gives "body".
    if (isTitle(type))
        return QStringLiteral("title");
    if (keepsOwnType(type))
        return type;
    return QStringLiteral("body");
}

void PlaceholderSet::add(PlaceholderInfo placeholder)
{
    // Placeholders past the cap are dropped silently and are never found.
    if (m_placeholders.size() < kMaxPlaceholders)
        m_placeholders.push_back(std::move(placeholder));
}

const PlaceholderInfo *PlaceholderSet::forSlide(const QString &type,
                                                std::optional<qint64> index) const
{
    if (index) {
        for (const PlaceholderInfo &placeholder : m_placeholders) {
            // Both optionals are engaged here, so placeholders without an index never match by
            // index.
            if (placeholder.index == index)
                return &placeholder;
        }
    }
    // When no index is given or none matches, the lookup falls back to type.
    return forType(type);
}

const PlaceholderInfo *PlaceholderSet::forType(const QString &type) const
{
    for (const PlaceholderInfo &placeholder : m_placeholders) {
        // When types repeat, the earliest added placeholder wins.
        if (placeholder.type == type)
            return &placeholder;
    }
    return nullptr;
}

} // namespace calvenne::pptx
