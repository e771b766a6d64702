#include "SystemFontSubstitutes.h"

#include <QHash>
#include <QMutex>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <memory>
#include <utility>
#include <vector>

namespace calvenne::render {

namespace {

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

// The families fontconfig's rules list for `family`, best first: the
// family's own substitutes, then those of the generic family it belongs to.
QStringList substitutedFamilies(const QString &family)
{
    Pattern pattern(FcPatternCreate(), &FcPatternDestroy);
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.data()));
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    QStringList families;
    FcChar8 *value = nullptr;
    for (int i = 0; FcPatternGetString(pattern.get(), FC_FAMILY, i, &value) == FcResultMatch; ++i)
        families.append(QString::fromUtf8(reinterpret_cast<const char *>(value)));
    return families;
}

bool installed(const QString &family)
{
    const QByteArray name = family.toUtf8();
    Pattern pattern(FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, name.constData(), nullptr),
                    &FcPatternDestroy);
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FAMILY, nullptr), &FcObjectSetDestroy);
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
        FcFontList(nullptr, pattern.get(), objects.get()), &FcFontSetDestroy);
    return fonts && fonts->nfont > 0;
}

// Where a generic family's own list starts in another list: its name, or
// its first two faces in a row (a generic family's preferred faces are put
// in front of its name, so the name alone comes too late: "Impact" brings
// the fantasy faces, dingbats among them).
struct GenericStart {
    QString name;
    std::pair<QString, QString> firstFaces;
};

const std::vector<GenericStart> &genericStarts()
{
    static const std::vector<GenericStart> starts = [] {
        std::vector<GenericStart> found;
        for (const char *generic : {"sans-serif", "serif", "monospace", "cursive", "fantasy",
                                    "system-ui", "emoji", "math"}) {
            const QString name = QString::fromLatin1(generic);
            const QStringList families = substitutedFamilies(name);
            found.push_back({name, {families.value(0), families.value(1)}});
        }
        return found;
    }();
    return starts;
}

bool genericStartsAt(const QStringList &families, qsizetype at)
{
    for (const GenericStart &generic : genericStarts()) {
        if (families[at] == generic.name)
            return true;
        if (at + 1 < families.size() && families[at] == generic.firstFaces.first
            && families[at + 1] == generic.firstFaces.second)
            return true;
    }
    return false;
}

QString findSubstitute(const QString &family)
{
    const QStringList families = substitutedFamilies(family);
    for (qsizetype at = 0; at < families.size() && !genericStartsAt(families, at); ++at) {
        if (installed(families[at]))
            return families[at];
    }
    return {};
}

} // namespace

QString systemSubstitute(const QString &family)
{
    if (family.trimmed().isEmpty())
        return {};
    static QMutex mutex;
    static QHash<QString, QString> known;
    const QString key = family.trimmed().toCaseFolded();
    const QMutexLocker lock(&mutex);
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return *found;
    return *known.insert(key, findSubstitute(family.trimmed()));
}

} // namespace calvenne::render
