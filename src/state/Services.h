#pragma once

#include "Engines.h"
#include "FileSystem.h"
#include "LineBreakPattern.h"
#include "MessageBox.h"
#include "StatusSink.h"

namespace calvenne::state {

// The services a conversion calls, owned by whoever set the state up.
struct Services {
    calvenne::Engines *Engines = nullptr;
    calvenne::FileSystem *FileSystem = nullptr;
    calvenne::LineBreakPattern *LineBreakPattern = nullptr;
    calvenne::MessageBox *MessageBox = nullptr;
    calvenne::StatusSink *Status = nullptr;
};

} // namespace calvenne::state
