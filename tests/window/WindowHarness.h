#pragma once

#include "FakeServices.h"
#include "FakeWordApp.h"
#include "Form1.h"
#include "OurEngines.h"
#include "QtPrinters.h"
#include "ScriptedPlatform.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

namespace calvenne::window::testing {

// A Form1 over fakes: a word processor that records the start-up probe, a
// message box that records what it shows and scripted dialogs.
struct WindowHarness {
    WindowHarness()
    {
        engines.wordApp = [this] { return std::make_unique<fakes::FakeWordApp>(log); };
    }

    // Loads the window and finishes its fade-in.
    bool loadShown()
    {
        if (!form.Form_Load())
            return false;
        while (form.Timer1->isActive())
            form.Timer1_Timer();
        return true;
    }

    fakes::CallLog log;
    fakes::FakeEngines engines{log};
    fakes::FakeMessageBox messages{log};
    ScriptedPlatform platform;
    Form1 form{engines, messages, platform};
};

// The worker programs a window's run starts: the ones just built.
inline QString builtPrograms()
{
    return QFileInfo(QStringLiteral(CALVENNE_BINARY)).path();
}

// A loaded Form1 over our own engines, with a copy of the bundled sample
// deck in a folder of its own. Its runs convert in the worker programs just
// built.
struct SampleDeckWindow {
    SampleDeckWindow()
    {
        QFile::copy(CALVENNE_SOURCE_DIR "/assets/sample-deck/sample.ppt", deck);
        form.setWorkerFolder(builtPrograms());
        loaded = form.Form_Load();
    }

    QTemporaryDir folder;
    const QString deck = folder.filePath("sample.ppt");
    frontend::OurEngines engines;
    fakes::CallLog log;
    fakes::FakeMessageBox messages{log};
    ScriptedPlatform platform;
    Form1 form{engines, messages, platform};
    bool loaded = false;
};

} // namespace calvenne::window::testing
