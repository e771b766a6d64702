#pragma once

#include "Engines.h"
#include "FileSystem.h"
#include "LineBreakPattern.h"
#include "MessageBox.h"
#include "StatusSink.h"

namespace calvenne::state {

// The services a conversion calls, owned by whoever set the state up.
struct Services {
    calvenne::automation::Engines *Engines = nullptr;
    calvenne::automation::FileSystem *FileSystem = nullptr;
    calvenne::automation::LineBreakPattern *LineBreakPattern = nullptr;
    calvenne::automation::MessageBox *MessageBox = nullptr;
    calvenne::automation::StatusSink *Status = nullptr;
};

} // namespace calvenne::state
