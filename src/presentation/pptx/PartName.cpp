/*
 * Maps part names to the name of their relationships part, and resolves relationship targets to
 * absolute part names by joining them to the source folder and folding "." and ".." segments.
 */
#include "PartName.h"

#include <QStringList>

namespace calvenne::partname {

QString relationshipsOf(const QString &sourcePart)
{
    // Without a slash, lastIndexOf gives -1, so the folder is empty and "a.xml" gives
    // "_rels/a.xml.rels".
    const qsizetype slash = sourcePart.lastIndexOf(QLatin1Char('/'));
    const QString folder = sourcePart.left(slash + 1);
    return folder + QStringLiteral("_rels/") + sourcePart.mid(slash + 1) + QStringLiteral(".rels");
}

QString resolveTarget(const QString &sourcePart, const QString &target)
{
    // A fragment or query is not part of the part name.
    QString path = target.section(QLatin1Char('#'), 0, 0).section(QLatin1Char('?'), 0, 0);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty())
        return {};
    if (!path.startsWith(QLatin1Char('/')))
        path = sourcePart.left(sourcePart.lastIndexOf(QLatin1Char('/')) + 1) + path;

    QStringList segments;
    // SkipEmptyParts collapses doubled slashes and drops the leading one.
    for (const QString &segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String("..")) {
            if (!segments.isEmpty())
                segments.removeLast();
            continue;
        }
        segments.append(segment);
    }
    // For example, a target of "/" or "./" leaves no segments.
    if (segments.isEmpty())
        return {};
    return QLatin1Char('/') + segments.join(QLatin1Char('/'));
}

} // namespace calvenne::partname
