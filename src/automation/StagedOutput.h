#pragma once

#include <QString>

#include <functional>

namespace calvenne::automation {

// A presentation's output is all or nothing. The writers write into a
// hidden folder beside the output folder; only when the whole presentation
// is done are its files moved into the output folder, one rename each. A
// presentation that fails, crashes or is interrupted leaves the output folder
// as it was before: an earlier complete output stays, and a first run leaves
// no folder at all.
//
// The output folder is never written through a symbolic link: a link in its
// place is refused, and a link planted at an output file's name is replaced
// by the file, not followed.
namespace StagedOutput {

// Makes the hidden folder for `outputFolder` ("." + its name +
// ".calvenne-" + six random characters, beside it) and returns its path.
// Throws AutomationError with the system's reason.
QString begin(const QString &outputFolder);

// Names of files a run owns as a set (a deck's slide pictures): those in the
// output folder that this run did not write are stale and go.
using OwnedNames = std::function<bool(const QString &fileName)>;

// Moves every file of `staging` into `outputFolder` (the staging folder
// itself becomes the output folder when there is none yet), removes the
// stale files `owned` names, and removes `staging`. Nothing else in the
// output folder is touched. Throws AutomationError, before anything is moved,
// when the output folder is a link or not a folder, or an output file's name
// is taken by a folder.
void commit(const QString &staging, const QString &outputFolder, const OwnedNames &owned = {});

// Removes `staging` and what was written into it.
void discard(const QString &staging) noexcept;

} // namespace StagedOutput
} // namespace calvenne::automation
