#pragma once

#include <QString>

#include <optional>

namespace calvenne::frontend {

// Why the worker program for `target` at `program` cannot be started, in
// words that say what to mend; empty when it can. Starting a worker that is
// not there would fail each presentation with only "execvp: No such file or
// directory", which names nothing to mend.
std::optional<QString> workerProgramProblem(const QString &program, const QString &target);

} // namespace calvenne::frontend
