#pragma once

#include <QByteArray>
#include <QString>

namespace calvenne::automation {

// Writes `bytes` as the whole content of the file at `path`: under a
// temporary name in the same folder, forced to the disk, then renamed over
// the target (a link there included: it is replaced, never written through),
// keeping the permissions of a file it replaces. Throws AutomationError with
// the system's reason ("No space left on device", "File too large", ...)
// when any of it fails; an earlier file of that name is then left exactly as
// it was.
void writeWholeFile(const QString &path, const QByteArray &bytes);

} // namespace calvenne::automation
