#pragma once

#include <QtGlobal>

namespace calvenne::frontend {

// In a new worker process, before it does anything: it ends with its
// supervisor, and may map `memoryLimit` bytes (0: no limit) for its data
// beyond the `inherited` bytes it starts with.
void applyWorkerLimits(qint64 memoryLimit, qint64 inherited);

// The bytes this process has mapped for its data (what RLIMIT_DATA counts).
qint64 mappedDataBytes();

} // namespace calvenne::frontend
