#pragma once

#include <QString>

namespace calvenne::partname {

// Part names are absolute, "/"-separated paths inside the package, such as
// "/ppt/slides/slide1.xml"; the package itself is "/".

// The relationships part that belongs to a part: "/ppt/presentation.xml"
// gives "/ppt/_rels/presentation.xml.rels", "/" gives "/_rels/.rels".
QString relationshipsOf(const QString &sourcePart);

// A relationship's target resolved against its source part's folder, with
// "." and ".." segments removed. ".." never
// climbs above the package root. Empty when the target cannot name a part.
QString resolveTarget(const QString &sourcePart, const QString &target);

} // namespace calvenne::partname
