#pragma once

#include "HeadingChoice.h"
#include "Supervisor.h"

#include <QString>
#include <QStringList>

namespace calvenne::frontend {

// What a worker process is told on its command line: everything a run
// decides once for all its presentations.
struct WorkerSettings {
    QString target = QStringLiteral("jpg");
    HeadingChoice headings = HeadingChoice::initial();
    // Slide pictures: resolution and JPEG quality.
    int dpi = 96;
    int quality = 90;
    // No status lines, only outcomes.
    bool quiet = false;
};

QStringList workerArguments(const WorkerSettings &settings);

// The worker program for a target, in `programFolder` (where the fronts are
// installed): pictures have a program of their own, the only one that loads
// the drawing libraries; every other target is converted by `calvenne`.
WorkerCommand workerCommand(const QString &programFolder, const WorkerSettings &settings);

} // namespace calvenne::frontend
