#pragma once

#include "ConverterState.h"
#include "LocalFileSystem.h"
#include "WhitespaceRunPattern.h"

namespace calvenne::frontend {

// The part of a ConverterState that does not depend on the front: the file
// system, the line-break pattern, the fixed texts and the initial heading
// colours. A front adds its own engines, message box and status sink.
// The services live in this object, so it must outlive the states it set up.
class RunSetup {
public:
    void prepare(state::ConverterState &state, automation::Engines &engines,
                 automation::MessageBox &messages, automation::StatusSink &status);

private:
    automation::LocalFileSystem m_fileSystem;
    automation::WhitespaceRunPattern m_pattern;
};

} // namespace calvenne::frontend
